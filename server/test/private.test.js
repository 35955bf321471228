'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Player, startPrivateGame, roomState, rejections, record, eventually } = require('../testing/harness');

const PRIVATE_PORTS = [
  { port: 12058, stake: 500 },
  { port: 12059, stake: 1000 },
  { port: 12060, stake: 2500 },
  { port: 12061, stake: 5000 },
];
// The friends screens number the seats green 1, red 2, yellow 3, blue 4.
const SEAT_ID = { 0: '2', 1: '1', 2: '3', 3: '4' };

let ids = 0;
const freshId = () => `R${String(++ids).padStart(4, '0')}`;

async function check(server, port, id) {
  const socket = server.connect(port);
  const got = record(socket);
  await got.next('connected');
  socket.emit('CheckRoomExists', { Pvtroomid: id });
  const answer = await got.next('roomidChecked');
  socket.disconnect();
  return answer;
}

describe('making and finding a friends room', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '60000']); });
  after(async () => { await server.stop(); });

  test('the creator is seated under the id: "playerid", "ok_joined", then the table and the details', async () => {
    const id = freshId();
    const blue = new Player(server, 12059, 3, { name: 'Bea', uniquedId: 'dev-bea', avatarid: 6 });
    const joined = await blue.create(id);
    assert.deepEqual(joined.reply, {
      room_id: blue.roomName,
      player0: '0', player1: '0', player2: '0', player3: '1',
      players_count: '1',
      player_id0: '', player_id1: '', player_id2: '', player_id3: 'dev-bea',
      fb_id0: '', fb_id1: '', fb_id2: '', fb_id3: '',
      player_name3: 'Bea', player_avathar3: '6',
    });
    await blue.got.next('avatardetails');
    assert.deepEqual(blue.got.names(), ['connected', 'playerid', 'ok_joined', 'joined_game', 'avatardetails']);
    assert.deepEqual(blue.got.all('playerid')[0].payload, { playerid: '4' });
    assert.deepEqual(blue.got.all('ok_joined')[0].payload, { ok_joined: id });
    const room = await roomState(server, blue.roomName);
    assert.equal(room.kind, 'private');
    assert.equal(room.roomId, id);
    assert.equal(room.creator, 3);
    assert.equal(room.phase, 'waiting');
  });

  test('"CheckRoomExists" answers with flat texts: found, and the taken colours by seat code as one list text', async () => {
    const id = freshId();
    const red = new Player(server, 12058, 0);
    await red.create(id);
    const yellow = new Player(server, 12058, 2);
    await yellow.joinPrivate(id);
    const cases = [
      ['the exact id', 12058, id, { foundRoom: '1', ColorArray: '[1,0,1,0]' }],
      ['the id in other letter case', 12058, id.toLowerCase(), { foundRoom: '0', ColorArray: '[0,0,0,0]' }],
      ['an unknown id', 12058, 'ZZZZZ', { foundRoom: '0', ColorArray: '[0,0,0,0]' }],
      ['the same id at another stake', 12061, id, { foundRoom: '0', ColorArray: '[0,0,0,0]' }],
      ['an empty id', 12058, '', { foundRoom: '0', ColorArray: '[0,0,0,0]' }],
    ];
    for (const [what, port, asked, expected] of cases) {
      assert.deepEqual(await check(server, port, asked), expected, what);
    }
  });

  test('a room that has every seat taken or has been started is not offered', async () => {
    const full = freshId();
    const ps = [];
    for (const [i, c] of [1, 0, 2, 3].entries()) {
      const p = new Player(server, 12060, c);
      if (i === 0) await p.create(full); else await p.joinPrivate(full);
      ps.push(p);
    }
    assert.deepEqual(await check(server, 12060, full), { foundRoom: '0', ColorArray: '[1,1,1,1]' });
    // Four seats do not start it: only the creator does.
    assert.equal((await roomState(server, ps[0].roomName)).phase, 'waiting');

    const started = freshId();
    const a = new Player(server, 12060, 0);
    const b = new Player(server, 12060, 1);
    await a.create(started);
    await b.joinPrivate(started);
    a.socket.emit('roomcreatedaskedtostart', { roomno: '' });
    await b.got.next('start_timer_frndsMode');
    assert.deepEqual(await check(server, 12060, started), { foundRoom: '0', ColorArray: '[1,1,0,0]' });
  });

  test('the room\'s pot counts four seats at each stake', async () => {
    for (const { port, stake } of PRIVATE_PORTS) {
      const p = new Player(server, port, 1);
      await p.create(freshId());
      const room = await roomState(server, p.roomName);
      assert.deepEqual([room.stake, room.size, room.pot], [stake, 4, stake * 4], `port ${port}`);
    }
  });

  test('a creation under an id that is already open, or a malformed one, is refused', async () => {
    const id = freshId();
    await new Player(server, 12058, 0).create(id);
    const second = new Player(server, 12058, 1);
    await second.got.next('connected');
    second.socket.emit('createdRoomid', { Pvtroomid: id, name: 'b', uniquedId: 'u', color: '1', avatarid: '1', fbImg_id: '' });
    await second.got.next('not present');
    assert.equal(second.got.count('joined_game'), 0);

    const before = rejections(server, 'createdRoomid').length;
    const bad = [
      { Pvtroomid: '', name: 'b', uniquedId: 'u', color: '1', avatarid: '1', fbImg_id: '' },
      { Pvtroomid: 'AB CD', name: 'b', uniquedId: 'u', color: '1', avatarid: '1', fbImg_id: '' },
      { Pvtroomid: 'A'.repeat(17), name: 'b', uniquedId: 'u', color: '1', avatarid: '1', fbImg_id: '' },
      { Pvtroomid: ['AB'], name: 'b', uniquedId: 'u', color: '1', avatarid: '1', fbImg_id: '' },
      { Pvtroomid: freshId(), name: 'b', uniquedId: 'u', color: '5', avatarid: '1', fbImg_id: '' },
      'ABCDE',
    ];
    for (const payload of bad) second.socket.emit('createdRoomid', payload);
    await second.sync();
    assert.equal(rejections(server, 'createdRoomid').length - before, bad.length);
    assert.equal(second.got.count('joined_game'), 0);
  });
});

describe('joining a friends room', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '60000']); });
  after(async () => { await server.stop(); });

  for (const color of [0, 1, 2, 3]) {
    test(`a joiner at seat code ${color} gets "playerid" ${SEAT_ID[color]}, the id to show and the table; the others hear of it`, async () => {
      const id = freshId();
      const creatorColor = color === 1 ? 0 : 1;
      const creator = new Player(server, 12059, creatorColor, { name: 'Cre' });
      await creator.create(id);
      const joiner = new Player(server, 12059, color, { name: 'Jo', uniquedId: `dev-j${color}` });
      const joined = await joiner.joinPrivate(id);
      assert.deepEqual(joiner.got.all('playerid')[0].payload, { playerid: SEAT_ID[color] });
      assert.deepEqual(joiner.got.all('ok_joined')[0].payload, { ok_joined: id });
      assert.equal(joiner.roomName, creator.roomName);
      assert.equal(joined.reply.players_count, '2');
      assert.equal(joined.reply[`player_name${color}`], 'Jo');
      assert.equal(joined.reply[`player_name${creatorColor}`], 'Cre');
      const news = await creator.got.next('new_player_joined');
      assert.deepEqual(news, joined);
      await creator.got.next('avatardetails', 2);
      // The creator's own seat id is not sent again.
      await creator.sync();
      assert.equal(creator.got.count('playerid'), 1);
    });
  }

  test('an unknown or started room is "not present"; a taken colour is "ColorAlreadychosen"; nothing seats', async () => {
    const open = freshId();
    const red = new Player(server, 12058, 0);
    await red.create(open);
    const started = freshId();
    const a = new Player(server, 12058, 0);
    const b = new Player(server, 12058, 2);
    await a.create(started);
    await b.joinPrivate(started);
    a.socket.emit('roomcreatedaskedtostart', { roomno: '' });
    await b.got.next('start_timer_frndsMode');

    const cases = [
      ['an unknown id', 'NOPE1', 1, 'not present'],
      ['a started room', started, 1, 'not present'],
      ['the colour the creator has', open, 0, 'ColorAlreadychosen'],
    ];
    for (const [what, id, color, answer] of cases) {
      const p = new Player(server, 12058, color);
      await p.got.next('connected');
      p.socket.emit('joinrequest', { Pvtroomid: id, uniquedId: 'u', color: String(color), name: 'n', avatarid: '1', fbImg_id: '' });
      await p.got.next(answer).catch(() => assert.fail(what));
      await p.sync();
      assert.equal(p.got.count('joined_game') + p.got.count('playerid'), 0, what);
    }
    assert.deepEqual((await roomState(server, red.roomName)).seats.map((s) => s.color), [0]);
  });

  test('four seats at most: with all four taken every colour is refused', async () => {
    const id = freshId();
    for (const [i, c] of [2, 0, 1, 3].entries()) {
      const p = new Player(server, 12061, c);
      if (i === 0) await p.create(id); else await p.joinPrivate(id);
    }
    const fifth = new Player(server, 12061, 1);
    await fifth.got.next('connected');
    fifth.socket.emit('joinrequest', { Pvtroomid: id, uniquedId: 'u5', color: '1', name: 'five', avatarid: '1', fbImg_id: '' });
    await fifth.got.next('ColorAlreadychosen');
  });

  test('a public join on a friends-room port, or a private join on a public port, is refused', async () => {
    const p = new Player(server, 12058, 0);
    await p.got.next('connected');
    p.socket.emit('joinrequest', { avatarid: '1', name: 'a', uniquedId: 'u', color: '0', fbImg_id: '' });
    await p.sync();
    assert.match(rejections(server, 'joinrequest').at(-1).reason, /public join/);
    const q = new Player(server, 10088, 0);
    await q.got.next('connected');
    q.socket.emit('joinrequest', { Pvtroomid: 'ABCDE', uniquedId: 'u', color: '0', name: 'a', avatarid: '1', fbImg_id: '' });
    await q.sync();
    assert.match(rejections(server, 'joinrequest').at(-1).reason, /not played on a public port/);
    assert.equal(p.got.count('joined_game') + q.got.count('joined_game'), 0);
  });

  test('a joiner who leaves before the start frees the colour; the creator leaving sends the others back', async () => {
    const id = freshId();
    const creator = new Player(server, 12060, 3);
    await creator.create(id);
    const green = new Player(server, 12060, 1);
    const yellow = new Player(server, 12060, 2);
    await green.joinPrivate(id);
    await yellow.joinPrivate(id);
    green.socket.disconnect();
    assert.equal((await creator.got.next('player_left')).reply.color, '1');
    assert.deepEqual(await check(server, 12060, id), { foundRoom: '1', ColorArray: '[0,0,1,1]' });
    const again = new Player(server, 12060, 1);
    await again.joinPrivate(id);

    creator.send('PlayerLefted');
    for (const p of [yellow, again]) {
      await p.got.next('Leave_Room');
      assert.equal(p.got.all('player_left').at(-1).payload.reply.color, '3');
      const names = p.got.names();
      assert.equal(names.lastIndexOf('player_left') + 1, names.indexOf('Leave_Room'));
    }
    await eventually(async () => (await roomState(server, creator.roomName)).phase === 'closed', 'the room to close');
    assert.deepEqual(await check(server, 12060, id), { foundRoom: '0', ColorArray: '[0,0,0,0]' });
  });
});

describe('starting a friends room', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '300', '--grace-ms', '60000']); });
  after(async () => { await server.stop(); });

  test('the creator\'s start: "start_timer_frndsMode" with the seats in play, the empty colours, the countdown, then the game', async () => {
    const id = freshId();
    const red = new Player(server, 12058, 0);
    const yellow = new Player(server, 12058, 2);
    const blue = new Player(server, 12058, 3);
    await yellow.create(id);
    await blue.joinPrivate(id);
    await red.joinPrivate(id);
    yellow.socket.emit('roomcreatedaskedtostart', { roomno: '' });
    for (const p of [red, yellow, blue]) {
      assert.deepEqual(await p.got.next('start_timer_frndsMode'), { ColorArray: '[1,0,1,1]' });
      await p.got.next('presenceofgreen');
    }
    assert.equal((await roomState(server, red.roomName)).started, false, 'the countdown comes first');
    for (const p of [red, yellow, blue]) {
      assert.equal((await p.got.next('start_new_game')).reply.turn_id, '0');
      await p.got.next('TimerReset');
      const names = p.got.names();
      const at = names.indexOf('start_timer_frndsMode');
      assert.deepEqual(names.slice(at), ['start_timer_frndsMode', 'presenceofgreen', 'start_new_game', 'TimerReset']);
    }
    // The turn goes round the seats present.
    red.roll(2, true);
    assert.equal((await blue.got.next('Turn_changed')).new_turn_id, '2');
    yellow.roll(2, true);
    assert.equal((await red.got.next('Turn_changed', 2)).new_turn_id, '3');
    blue.roll(2, true);
    assert.equal((await yellow.got.next('Turn_changed', 3)).new_turn_id, '0');
  });

  test('a start is the creator\'s, needs two players, and is taken once', async () => {
    const id = freshId();
    const creator = new Player(server, 12059, 1);
    await creator.create(id);
    creator.socket.emit('roomcreatedaskedtostart', { roomno: '' });
    await creator.sync();
    assert.match(rejections(server, 'roomcreatedaskedtostart').at(-1).reason, /two players/);
    const joiner = new Player(server, 12059, 0);
    await joiner.joinPrivate(id);
    joiner.socket.emit('roomcreatedaskedtostart', { roomno: id });
    await joiner.sync();
    assert.match(rejections(server, 'roomcreatedaskedtostart').at(-1).reason, /creator/);
    assert.equal(joiner.got.count('start_timer_frndsMode'), 0);
    creator.socket.emit('roomcreatedaskedtostart', { roomno: 'whatever it says' });
    creator.socket.emit('roomcreatedaskedtostart', { roomno: '' });
    await creator.sync();
    assert.match(rejections(server, 'roomcreatedaskedtostart').at(-1).reason, /already/);
    await joiner.got.next('start_new_game');
    assert.equal(joiner.got.count('start_timer_frndsMode'), 1);
    // A socket with no seat has no room to start.
    const stranger = new Player(server, 12059, 2);
    await stranger.got.next('connected');
    stranger.socket.emit('roomcreatedaskedtostart', { roomno: id });
    stranger.socket.emit('roomcreatedaskedtostart', 'x');
    await stranger.sync();
    assert.equal(stranger.got.count('start_timer_frndsMode'), 0);
  });

  test('once started it is played like a public table: relay, record, leaving and coming back', async () => {
    const [green, blue] = await startPrivateGame(server, 12061, freshId(), [1, 3]);
    assert.equal((await green.got.next('start_new_game')).reply.turn_id, '1');
    green.roll(6);
    green.move(1, 0, 0);
    assert.deepEqual(await blue.got.next('shuffledice'), { reply: { diceNumber: '6' } });
    assert.deepEqual(await blue.got.next('moving_coin'), { reply: { coin_no: '1', color: '1' } });
    green.roll(3);
    green.move(1, 0, 3);
    green.endTurn();
    assert.equal((await blue.got.next('Turn_changed')).green, '[3,-1,-1,-1]');
    green.socket.io.engine.close();
    await eventually(() => server.lines.some((l) => l.kind === 'held' && l.room === green.roomName), 'the hold');
    const back = server.connect(12061);
    const got = record(back);
    await got.next('connected');
    back.emit('reconnect', { roomName: green.roomName, color: '1', uniquedId: green.uniquedId });
    assert.equal((await got.next('reconnected')).green, '[3,-1,-1,-1]');
    blue.send('PlayerLefted');
    await got.next('all_left');
    assert.equal((await roomState(server, green.roomName)).winner, 1);
  });
});

describe('hostile input on the friends-room ports', () => {
  test('every private-room event with every kind of bad payload leaves the server serving', async () => {
    const server = await startServer(['--countdown-ms', '20']);
    try {
      const id = freshId();
      const creator = new Player(server, 12058, 0);
      await creator.create(id);
      const events = ['createdRoomid', 'CheckRoomExists', 'joinrequest', 'roomcreatedaskedtostart', 'chatdetails', 'giftdetails'];
      let deep = {};
      for (let i = 0; i < 300; i++) deep = { Pvtroomid: deep };
      const payloads = [undefined, null, 7, 'text', [], {}, { Pvtroomid: null }, { Pvtroomid: {} }, { Pvtroomid: 'x'.repeat(100000) },
        { Pvtroomid: id, color: '1e3' }, { __proto__: { Pvtroomid: id } }, { Pvtroomid: 'constructor' }, { Pvtroomid: '__proto__' }, deep];
      const stranger = server.connect(12058);
      await record(stranger).next('connected');
      for (const socket of [creator.socket, stranger]) {
        for (const event of events) for (const payload of payloads) {
          if (payload === undefined) socket.emit(event); else socket.emit(event, payload);
        }
      }
      await creator.sync();
      await server.sync(stranger);
      assert.equal(server.child.exitCode, null);
      assert.equal(server.lines.filter((l) => l.kind === 'error').length, 0);
      // The room is as it was and still takes a joiner.
      const joiner = new Player(server, 12058, 2);
      await joiner.joinPrivate(id);
      assert.deepEqual((await roomState(server, creator.roomName)).seats.map((s) => s.color), [0, 2]);
    } finally {
      await server.stop();
    }
  });
});
