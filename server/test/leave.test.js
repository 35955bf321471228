'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Player, startGame, roomState, rejections, eventually, record, once } = require('../testing/harness');

// The network going away under a client, as opposed to the client closing.
function dropTransport(p) {
  p.socket.io.engine.close();
}

function logged(server, kind, room) {
  return server.lines.filter((l) => l.kind === kind && l.room === room);
}

describe('leaving a started game', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20', '--grace-ms', '300']); });
  after(async () => { await server.stop(); });

  test('"PlayerLefted" by the player on turn: the others hear it, the colour goes and the turn passes', async () => {
    const [red, green, yellow, blue] = await startGame(server, 10092, [0, 1, 2, 3]);
    red.send('PlayerLefted');
    for (const p of [green, yellow, blue]) {
      assert.deepEqual(await p.got.next('player_left'), { reply: { color: '0' } });
      await p.got.next('presenceofred');
      assert.equal((await p.got.next('Turn_changed')).new_turn_id, '1');
      await p.got.next('TimerReset', 2);
    }
    await red.sync();
    assert.equal(red.got.count('player_left') + red.got.count('Turn_changed'), 0);
    const room = await roomState(server, red.roomName);
    assert.equal(room.seats.find((s) => s.color === 0).left, true);
    // The departed seat is skipped from now on.
    green.roll(2, true);
    assert.equal((await yellow.got.next('Turn_changed', 2)).new_turn_id, '2');
    yellow.roll(2, true);
    blue.roll(2, true);
    assert.equal((await green.got.next('Turn_changed', 4)).new_turn_id, '1');
    // And its socket speaks for nobody.
    red.roll(6);
    await red.sync();
    assert.match(rejections(server, 'shuffledicetrigger').at(-1).reason, /no seat/);
  });

  test('closing the socket leaves at once; the turn stays when the leaver was not on turn', async () => {
    const [red, green, yellow] = await startGame(server, 10093, [0, 1, 2, 3]);
    yellow.socket.disconnect();
    for (const p of [red, green]) {
      assert.equal((await p.got.next('player_left')).reply.color, '2');
      await p.got.next('presenceofyellow');
    }
    await red.sync();
    assert.equal(red.got.count('Turn_changed'), 0);
    assert.equal((await roomState(server, red.roomName)).turn, 0);
  });

  test('the last player at the table gets "all_left" and the game is over', async () => {
    const [red, blue] = await startGame(server, 10088, [0, 3]);
    blue.socket.disconnect();
    await red.got.next('all_left');
    const room = await roomState(server, red.roomName);
    assert.equal(room.finished, true);
    assert.equal(room.winner, 0);
    assert.equal(red.got.count('Turn_changed'), 0);
  });

  test('a dropped transport holds the seat for the grace time, then it is a leave', async () => {
    const [red, green] = await startGame(server, 10089, [0, 1]);
    dropTransport(red);
    await eventually(() => logged(server, 'left', red.roomName).length, 'the grace to run out');
    const held = logged(server, 'held', red.roomName);
    assert.equal(held.length, 1);
    assert.equal(held[0].color, 0);
    const left = logged(server, 'left', red.roomName)[0];
    assert.match(left.why, /did not come back/);
    assert.ok(server.lines.indexOf(held[0]) < server.lines.indexOf(left));
    assert.equal((await green.got.next('player_left')).reply.color, '0');
    await green.got.next('presenceofred');
    await green.got.next('all_left');
  });

  test('the held player on turn: the turn passes when the grace runs out', async () => {
    const [red, green, yellow, blue] = await startGame(server, 10095, [0, 1, 2, 3]);
    dropTransport(red);
    assert.equal((await green.got.next('Turn_changed')).new_turn_id, '1');
    for (const p of [yellow, blue]) await p.got.next('Turn_changed');
    const names = green.got.names();
    assert.ok(names.indexOf('player_left') < names.indexOf('Turn_changed'));
  });
});

describe('leaving before the start', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '400', '--grace-ms', '60000']); });
  after(async () => { await server.stop(); });

  test('a leave during the countdown does not stop the start; the first turn skips the departed', async () => {
    const ps = [];
    for (const c of [0, 1, 2, 3]) { const p = new Player(server, 10092, c); await p.join(); ps.push(p); }
    const [red, green, yellow, blue] = ps;
    await blue.got.next('joined_game');
    red.socket.disconnect();
    await green.got.next('player_left');
    await green.got.next('presenceofred');
    for (const p of [green, yellow, blue]) assert.equal((await p.got.next('start_new_game')).reply.turn_id, '1');
  });

  test('a dropped transport during the countdown is a leave at once, not a hold', async () => {
    const red = new Player(server, 10088, 0);
    const blue = new Player(server, 10088, 3);
    await red.join();
    await blue.join();
    dropTransport(blue);
    assert.equal((await red.got.next('player_left')).reply.color, '3');
    await red.got.next('presenceofblue');
    // Alone at the start: the start, then "all_left".
    await red.got.next('start_new_game');
    await red.got.next('all_left');
    const names = red.got.names();
    assert.ok(names.indexOf('start_new_game') < names.indexOf('all_left'));
    assert.equal(logged(server, 'held', red.roomName).length, 0);
  });
});

describe('reconnecting', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20', '--grace-ms', '60000']); });
  after(async () => { await server.stop(); });

  async function comeBack(p, fields = {}) {
    const socket = server.connect(p.port);
    const got = record(socket);
    await got.next('connected');
    socket.emit('reconnect', Object.assign({ roomName: p.roomName, color: String(p.color), uniquedId: p.uniquedId }, fields));
    return { socket, got };
  }

  test('"reconnect" takes the seat back: "reconnected" with the record, then "Turn_changed" and "TimerReset", to that socket only', async () => {
    const [red, green] = await startGame(server, 10088, [0, 1]);
    red.roll(6);
    red.move(2, 0, 0);
    red.roll(4);
    red.move(2, 0, 4);
    red.endTurn();
    await green.got.next('Turn_changed');
    dropTransport(red);
    await eventually(() => logged(server, 'held', red.roomName).length, 'the hold');
    const back = await comeBack(red);
    assert.deepEqual(await back.got.next('reconnected'), { green: '[-1,-1,-1,-1]', red: '[-1,4,-1,-1]', yellow: '[-1,-1,-1,-1]', blue: '[-1,-1,-1,-1]' });
    assert.equal((await back.got.next('Turn_changed')).new_turn_id, '1');
    await back.got.next('TimerReset');
    const names = back.got.names();
    assert.deepEqual(names.slice(names.indexOf('reconnected')), ['reconnected', 'Turn_changed', 'TimerReset']);
    await green.sync();
    assert.equal(green.got.count('Turn_changed'), 1);
    assert.equal(green.got.count('player_left'), 0);
    const seat = (await roomState(server, red.roomName)).seats.find((s) => s.color === 0);
    assert.deepEqual([seat.connected, seat.held, seat.left], [true, false, false]);
    // The new socket plays for the seat.
    green.roll(3, true);
    await back.got.next('Turn_changed', 2);
    const heard = green.got.count('shuffledice');
    back.socket.emit('shuffledicetrigger', { diceNumber: '5', roomName: red.roomName, color: '0', turn_change: '1' });
    assert.equal((await green.got.next('shuffledice', heard + 1)).reply.diceNumber, '5');
  });

  test('coming back during the own turn starts that turn again', async () => {
    const [red, green] = await startGame(server, 10089, [0, 1]);
    red.roll(4);
    await green.got.next('shuffledice');
    dropTransport(red);
    await eventually(() => logged(server, 'held', red.roomName).length, 'the hold');
    const back = await comeBack(red);
    assert.equal((await back.got.next('Turn_changed')).new_turn_id, '0');
    const room = await roomState(server, red.roomName);
    assert.equal(room.stage, 'roll');
    back.socket.emit('shuffledicetrigger', { diceNumber: '6', roomName: red.roomName, color: '0', turn_change: '0' });
    assert.equal((await green.got.next('shuffledice', 2)).reply.diceNumber, '6');
  });

  test('a reconnection that cannot be honoured is answered with "Reconnectfailed"', async () => {
    const [red, green] = await startGame(server, 10090, [0, 1]);
    dropTransport(red);
    await eventually(() => logged(server, 'held', red.roomName).length, 'the hold');
    const cases = [
      ['another device id', { uniquedId: 'someone-else' }],
      ['no such room', { roomName: 'no-such-room' }],
      ['a colour nobody sits at', { color: '3' }],
    ];
    for (const [what, fields] of cases) {
      const back = await comeBack(red, fields);
      await back.got.next('Reconnectfailed').catch(() => assert.fail(what));
      assert.equal(back.got.count('reconnected'), 0, what);
    }
    // A seat that has left is gone for good.
    green.send('PlayerLefted');
    const late = await comeBack(green);
    await late.got.next('Reconnectfailed');
    // The held seat is still there for its owner.
    const owner = await comeBack(red);
    await owner.got.next('reconnected');
  });

  test('before the start there is nothing to reconnect to; a malformed request gets no answer', async () => {
    const slow = await startServer(['--countdown-ms', '60000']);
    try {
      const red = new Player(slow, 10088, 0);
      const blue = new Player(slow, 10088, 3);
      await red.join();
      await blue.join();
      const socket = slow.connect(10088);
      const got = record(socket);
      await got.next('connected');
      socket.emit('reconnect', { roomName: red.roomName, color: '0', uniquedId: red.uniquedId });
      await got.next('Reconnectfailed');
      for (const bad of [null, 'x', { roomName: red.roomName, color: 'red', uniquedId: red.uniquedId }, { roomName: 5, color: '0', uniquedId: 'u' }]) {
        socket.emit('reconnect', bad);
      }
      await slow.sync(socket);
      assert.equal(got.count('Reconnectfailed'), 1);
      assert.equal(rejections(slow, 'reconnect').length, 5);
    } finally {
      await slow.stop();
    }
  });

  test('the last player who is away when the others leave hears "all_left" on coming back', async () => {
    const [red, blue] = await startGame(server, 10091, [0, 3]);
    dropTransport(blue);
    await eventually(() => logged(server, 'held', red.roomName).length, 'the hold');
    red.send('PlayerLefted');
    await red.sync();
    const back = await comeBack(blue);
    await back.got.next('reconnected');
    await back.got.next('all_left');
    assert.equal((await roomState(server, red.roomName)).winner, 3);
  });
});

describe('scripted faults', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20', '--grace-ms', '60000']); });
  after(async () => { await server.stop(); });

  test('"drop" cuts a seat\'s transport: the client sees the network go and the seat is held', async () => {
    const [red, green] = await startGame(server, 10088, [0, 1]);
    const gone = once(red.socket, 'disconnect');
    const answer = await server.fault({ fault: 'drop', room: red.roomName, color: 0 });
    assert.equal(answer.status, 200);
    assert.equal(await gone, 'transport close');
    await eventually(() => logged(server, 'held', red.roomName).length, 'the hold');
    await green.sync();
    assert.equal(green.got.count('player_left'), 0);
  });

  test('an unknown fault or a missing seat is refused with the reason', async () => {
    const unknown = await server.fault({ fault: 'meteor' });
    assert.equal(unknown.status, 400);
    assert.ok(unknown.body.known.includes('drop'));
    const nowhere = await server.fault({ fault: 'drop', room: 'none', color: 0 });
    assert.equal(nowhere.status, 404);
    const badColour = await server.fault({ fault: 'drop', room: 'none', color: 7 });
    assert.equal(badColour.status, 400);
  });
});

describe('hostile input', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  test('every event with every kind of bad payload, seated or not, leaves the server serving', async () => {
    const events = ['joinrequest', 'shuffledicetrigger', 'moving_coin', 'crossing', 'turn_change', 'Final_winner',
      'PlayerLefted', 'PlayerPaused', 'PlayerResumed', 'reconnect', 'chatdetails', 'giftdetails', 'flood', 'echo',
      'createdRoomid', 'CheckRoomExists', 'constructor', '__proto__', 'toString', 'hasOwnProperty'];
    let deep = {};
    for (let i = 0; i < 500; i++) deep = { roomName: deep };
    const payloads = [null, 0, -1, 'text', true, [], [1, 2], {}, { roomName: null, color: null },
      { roomName: {}, color: {} }, { color: '1e9', diceNumber: '1e1', coin_no: ' 2 ', count: '1e9' },
      { __proto__: { color: '0' } }, { constructor: 'x', toString: 1 }, deep];
    const [red, green] = await startGame(server, 10088, [0, 1]);
    const stranger = server.connect(10088);
    await once(stranger, 'connected');
    for (const socket of [red.socket, green.socket, stranger]) {
      for (const event of events) for (const payload of payloads) socket.emit(event, payload);
    }
    await red.sync();
    await green.sync();
    assert.equal(server.child.exitCode, null);
    assert.equal(server.lines.filter((l) => l.kind === 'error').length, 0);
    // The game itself is unharmed: red is still on turn and is heard.
    red.roll(3, true);
    assert.equal((await green.got.next('Turn_changed')).new_turn_id, '1');
  });
});
