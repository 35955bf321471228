'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Player, startGame, roomState, rejections } = require('../testing/harness');

// Rolls and moves; a move that earns nothing more is followed by the client's
// "turn_change", as the game's client does after the pawn settles.
async function play(p, die, pawn, { end = true } = {}) {
  p.roll(die);
  p.move(pawn, 0, 0);
  await p.sync();
  if (end && die !== 6) p.endTurn();
  await p.sync();
}

// Hands the turn on the way the client would after its last move: "turn_change"
// when the move earned nothing, else a roll it cannot use.
async function handOver(server, p) {
  const room = await roomState(server, p.roomName);
  if (room.stage === 'after-move') p.endTurn();
  else p.roll(1, true);
  await p.sync();
}

// A pawn from the yard to `index`: out on a six, then sixes, then the rest.
async function bring(p, pawn, index, opts) {
  await play(p, 6, pawn);
  let at = 0;
  while (index - at > 6) { await play(p, 6, pawn); at += 6; }
  if (index > at) await play(p, index - at, pawn, opts);
}

describe('countdown and start', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '1500']); });
  after(async () => { await server.stop(); });

  test('a full room waits for the countdown, then each player gets one start naming the first seat and then TimerReset', async () => {
    const blue = new Player(server, 10090, 3);
    const green = new Player(server, 10090, 1);
    await blue.join();
    await green.join();
    await blue.got.next('presenceofyellow');
    assert.equal((await roomState(server, blue.roomName)).started, false);
    const starts = await Promise.all([blue, green].map((p) => p.got.next('start_new_game')));
    assert.equal(starts[0].reply.turn_id, '1', 'green comes before blue');
    assert.deepEqual(starts[1], starts[0]);
    const gift = Number(starts[0].reply.gift_id);
    assert.ok(Number.isInteger(gift) && gift >= 0 && gift <= 19);
    for (const p of [blue, green]) {
      await p.got.next('TimerReset');
      await p.sync();
      const names = p.got.names();
      assert.equal(p.got.count('start_new_game'), 1);
      assert.equal(names.indexOf('TimerReset'), names.indexOf('start_new_game') + 1);
    }
    const room = await roomState(server, blue.roomName);
    assert.equal(room.started, true);
    assert.equal(room.firstTurn, 1);
    assert.equal(room.turn, 1);
    assert.equal(room.giftId, gift);
  });
});

describe('turns and the relay', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20', '--gift-id', '3']); });
  after(async () => { await server.stop(); });

  test('rolls and moves reach the other players only, as "shuffledice" and "moving_coin"', async () => {
    const [red, green, yellow, blue] = await startGame(server, 10092, [2, 0, 3, 1]).then((ps) => [ps[1], ps[3], ps[0], ps[2]]);
    assert.equal((await red.got.next('start_new_game')).reply.turn_id, '0');
    red.roll(6);
    red.move(3, 0, 0);
    await red.sync();
    for (const p of [green, yellow, blue]) {
      assert.deepEqual(await p.got.next('shuffledice'), { reply: { diceNumber: '6' } });
      assert.deepEqual(await p.got.next('moving_coin'), { reply: { coin_no: '3', color: '0' } });
    }
    assert.equal(red.got.count('shuffledice') + red.got.count('moving_coin'), 0);
    assert.deepEqual((await roomState(server, red.roomName)).pawns.red, [-1, -1, 0, -1]);
  });

  test('the turn goes round in seat-code order and each change is one "Turn_changed" then "TimerReset"', async () => {
    const ps = await startGame(server, 10093, [3, 1, 2, 0]);
    const byColor = Object.fromEntries(ps.map((p) => [p.color, p]));
    const order = [];
    for (let i = 0; i < 5; i++) {
      const onTurn = (await roomState(server, ps[0].roomName)).turn;
      order.push(onTurn);
      await play(byColor[onTurn], 6, 1, { end: false });
      byColor[onTurn].roll(4, true);
      await Promise.all(ps.map((p) => p.got.next('Turn_changed', i + 1)));
    }
    assert.deepEqual(order, [0, 1, 2, 3, 0]);
    for (const p of ps) {
      await p.sync();
      const names = p.got.names().filter((n) => n === 'Turn_changed' || n === 'TimerReset');
      // The start's own TimerReset, then a pair per change.
      assert.deepEqual(names, ['TimerReset', ...Array(5).fill(['Turn_changed', 'TimerReset']).flat()]);
    }
  });

  test('a two-player room skips the empty colours', async () => {
    const [red, yellow] = await startGame(server, 10088, [0, 2]);
    red.roll(3, true);
    assert.equal((await yellow.got.next('Turn_changed')).new_turn_id, '2');
    yellow.roll(1, true);
    assert.equal((await red.got.next('Turn_changed', 2)).new_turn_id, '0');
  });

  test('"Turn_changed" carries the record of every colour as list texts', async () => {
    const [red, blue] = await startGame(server, 10089, [0, 3]);
    await play(red, 6, 2);
    await play(red, 5, 2);
    const changed = await blue.got.next('Turn_changed');
    assert.deepEqual(changed, { new_turn_id: '3', green: '[-1,-1,-1,-1]', red: '[-1,5,-1,-1]', yellow: '[-1,-1,-1,-1]', blue: '[-1,-1,-1,-1]' });
    assert.deepEqual(await red.got.next('Turn_changed'), changed);
  });

  test('a roll with "turn_change" "1" passes the turn at once, even a six', async () => {
    const [red, green] = await startGame(server, 10090, [0, 1]);
    red.roll(6, true);
    assert.equal((await green.got.next('Turn_changed')).new_turn_id, '1');
    assert.equal((await green.got.next('shuffledice')).reply.diceNumber, '6');
  });
});

describe('the record of the pawns', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  test('a pawn leaves the yard only on a six, then moves by the roll whatever the client claims', async () => {
    const [red, green] = await startGame(server, 10088, [0, 1]);
    red.roll(5);
    red.endTurn();
    await red.sync();
    assert.match(rejections(server, 'turn_change').at(-1).reason, /not been moved/);
    const before = rejections(server, 'moving_coin').length;
    red.move(1, 0, 5);
    await red.sync();
    assert.equal(rejections(server, 'moving_coin').length, before + 1);
    assert.deepEqual((await roomState(server, red.roomName)).pawns.red, [-1, -1, -1, -1]);
    red.roll(0); // not a die value: ignored
    red.move(1, 0, 5);
    await red.sync();
    assert.equal(green.got.count('moving_coin'), 0);
    // A client whose move was refused still ends its turn.
    red.endTurn();
    assert.equal((await green.got.next('Turn_changed')).red, '[-1,-1,-1,-1]');

    const [r2, g2] = await startGame(server, 10088, [0, 1]);
    await play(r2, 6, 4);
    await play(r2, 6, 4);
    // The client claims a jump the roll does not allow; the record follows the roll.
    r2.roll(3);
    r2.move(4, 6, 40);
    await r2.sync();
    r2.endTurn();
    const changed = await g2.got.next('Turn_changed');
    assert.equal(changed.red, '[-1,-1,-1,9]');
    await r2.sync();
    assert.ok(server.lines.some((l) => l.kind === 'positions_differ' && l.room === r2.roomName));
  });

  test('a move past home is refused; an exact one lands home and keeps the turn', async () => {
    const [red, green] = await startGame(server, 10089, [0, 1]);
    await bring(red, 1, 54, { end: false });
    const before = rejections(server, 'moving_coin').length;
    red.roll(6);
    red.move(1, 54, 56);
    // The client believes its six moved, so it rolls again: still heard.
    red.roll(3);
    red.move(1, 54, 56);
    await red.sync();
    assert.equal(rejections(server, 'moving_coin').length, before + 2);
    assert.match(rejections(server, 'moving_coin').at(-1).reason, /pass home/);
    assert.equal(rejections(server, 'shuffledicetrigger').filter((l) => l.payload.roomName === red.roomName).length, 0);
    assert.deepEqual((await roomState(server, red.roomName)).pawns.red, [54, -1, -1, -1]);
    // The client thinks it moved; its "turn_change" still ends the turn.
    red.endTurn();
    await green.got.next('Turn_changed');
    green.roll(1, true);
    await red.got.next('Turn_changed', 2);
    red.roll(2);
    red.move(1, 54, 56);
    await red.sync();
    const room = await roomState(server, red.roomName);
    assert.deepEqual(room.pawns.red, [56, -1, -1, -1]);
    assert.equal(room.turn, 0);
    assert.equal(room.stage, 'roll', 'a pawn home earns another roll');
    // And a pawn home moves no more.
    await play(red, 6, 2, { end: false });
    red.roll(1);
    red.move(1, 56, 56);
    await red.sync();
    assert.match(rejections(server, 'moving_coin').at(-1).reason, /already home/);
  });
});

// Red (seat 0, start square 14) is set up, then green (seat 1, start square 1)
// lands and reports a capture. Each case is its own game.
const CAPTURES = [
  { name: 'an opponent on the landing square is captured',
    red: [[1, 10]], green: [1, 23], cut: [1, 0], taken: true },
  { name: 'the ring comparison wraps past square 52',
    red: [[1, 40]], green: [1, 1], cut: [1, 0], taken: true },
  { name: 'a capture made with a six is accepted too',
    red: [[2, 11]], green: [1, 24], cut: [1, 1], taken: true },
  { name: 'an opponent on another square is not captured',
    red: [[1, 10]], green: [1, 22], cut: [1, 0], taken: false },
  { name: 'the named pawn number must be the one there',
    red: [[1, 10]], green: [1, 23], cut: [1, 1], taken: false },
  { name: 'never on a star',
    red: [[1, 8]], green: [1, 21], cut: [1, 0], taken: false },
  { name: 'never on a start square',
    red: [[1, 0]], green: [1, 13], cut: [1, 0], taken: false },
  { name: 'a pawn in its home column is not on the ring',
    red: [[1, 51]], green: [1, 12], cut: [1, 0], taken: false },
  { name: 'a colour cannot capture itself',
    red: [[1, 10]], green: [1, 23], cut: [0, 0], taken: false },
];

describe('"crossing"', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  for (const c of CAPTURES) {
    test(c.name, async () => {
      const [red, green] = await startGame(server, 10088, [0, 1]);
      for (const [pawn, index] of c.red) await bring(red, pawn, index, { end: false });
      await handOver(server, red);
      await green.got.next('Turn_changed');
      await bring(green, c.green[0], c.green[1], { end: false });
      const before = (await roomState(server, red.roomName)).pawns;
      const refusedBefore = rejections(server, 'crossing').length;
      green.cross(...c.cut);
      await green.sync();
      const after = await roomState(server, red.roomName);
      const victimSeat = ['green', 'red', 'yellow', 'blue'][c.cut[0]];
      if (c.taken) {
        const expected = before[victimSeat].slice();
        expected[c.cut[1]] = -1;
        assert.deepEqual(after.pawns[victimSeat], expected);
        assert.equal(after.stage, 'roll', 'a capture earns another roll');
        // The capturer rolls again without a "turn_change" and is heard.
        green.roll(2);
        await red.got.next('shuffledice', red.got.count('shuffledice') + 1);
      } else {
        assert.deepEqual(after.pawns, before);
        assert.equal(rejections(server, 'crossing').length, refusedBefore + 1);
      }
      assert.equal(after.turn, 1);
    });
  }

  test('a capture is only counted once and only for the move just made', async () => {
    const [red, green] = await startGame(server, 10090, [0, 1]);
    await bring(red, 1, 10);
    await green.got.next('Turn_changed');
    await bring(green, 1, 23, { end: false });
    green.cross(1, 0);
    green.cross(1, 0);
    await green.sync();
    assert.equal(rejections(server, 'crossing').filter((l) => l.payload.roomName === red.roomName).length, 1);
    // After a new roll nothing has landed yet.
    green.roll(3);
    green.cross(1, 0);
    await green.sync();
    assert.match(rejections(server, 'crossing').at(-1).reason, /no move/);
  });
});

describe('the end of the game', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  test('"Final_winner" is judged from the record, from any sender, and ends the room once', async () => {
    const [red, green] = await startGame(server, 10091, [0, 1]);
    green.send('Final_winner');
    await green.sync();
    assert.equal((await roomState(server, red.roomName)).finished, false, 'nobody is home yet');
    assert.match(rejections(server, 'Final_winner').at(-1).reason, /no colour/);

    for (const pawn of [1, 2, 3, 4]) await bring(red, pawn, 56, { end: false });
    assert.deepEqual((await roomState(server, red.roomName)).pawns.red, [56, 56, 56, 56]);
    // Each client that saw the last pawn home reports it, the mover twice, each with its own colour.
    green.send('Final_winner');
    red.send('Final_winner');
    red.send('Final_winner');
    await green.sync();
    await red.sync();
    const room = await roomState(server, red.roomName);
    assert.equal(room.finished, true);
    assert.equal(room.winner, 0);
    assert.equal(server.lines.filter((l) => l.kind === 'finished' && l.room === red.roomName).length, 1);
    assert.equal(rejections(server, 'Final_winner').filter((l) => /already over/.test(l.reason)).length, 2);

    // After the end nothing moves and nobody is sent away.
    const heard = green.got.count('shuffledice');
    red.roll(4);
    red.endTurn();
    await red.sync();
    await green.sync();
    assert.equal(green.got.count('shuffledice'), heard);
    assert.equal(green.got.count('Turn_changed'), 0);
    assert.equal(red.got.count('Leave_Room') + green.got.count('Leave_Room'), 0);
  });
});

describe('events that may not act', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  test('out of turn, out of order, for another room or seat, or malformed: logged and ignored', async () => {
    const [r, g] = await startGame(server, 10088, [0, 1]);
    const room = r.roomName;
    const cases = [
      ['a roll by the seat not on turn', g, 'shuffledicetrigger', { diceNumber: '6', roomName: room, color: '1', turn_change: '0' }],
      ['a move by the seat not on turn', g, 'moving_coin', { roomName: room, coin_no: '1', current_position: '0', final_position: '0', color: '1' }],
      ['a turn end by the seat not on turn', g, 'turn_change', { isDiceNumSix: 'False', roomName: room, color: '1', number: '0', ld_number: '0', win: 'False', cut: 'False' }],
      ['a seat speaking for another', g, 'shuffledicetrigger', { diceNumber: '6', roomName: room, color: '0', turn_change: '0' }],
      ['another room name', r, 'shuffledicetrigger', { diceNumber: '6', roomName: 'nowhere', color: '0', turn_change: '0' }],
      ['a move before any roll', r, 'moving_coin', { roomName: room, coin_no: '1', current_position: '0', final_position: '0', color: '0' }],
      ['a turn end before any roll', r, 'turn_change', { isDiceNumSix: 'False', roomName: room, color: '0', number: '0', ld_number: '0', win: 'False', cut: 'False' }],
      ['a die of 7', r, 'shuffledicetrigger', { diceNumber: '7', roomName: room, color: '0', turn_change: '0' }],
      ['a die as a word', r, 'shuffledicetrigger', { diceNumber: 'six', roomName: room, color: '0', turn_change: '0' }],
      ['a strange turn_change', r, 'shuffledicetrigger', { diceNumber: '6', roomName: room, color: '0', turn_change: 'yes' }],
      ['a colour of 9', r, 'shuffledicetrigger', { diceNumber: '6', roomName: room, color: '9', turn_change: '0' }],
      ['no payload', r, 'shuffledicetrigger', undefined],
      ['an array payload', r, 'moving_coin', [1, 2]],
      ['a pawn 0', r, 'moving_coin', { roomName: room, coin_no: '0', current_position: '0', final_position: '0', color: '0' }],
      ['a position of 57', r, 'moving_coin', { roomName: room, coin_no: '1', current_position: '0', final_position: '57', color: '0' }],
      ['a capture colour of 4', r, 'crossing', { roomName: room, cut_id: '4', coin_no: '0', color: '0' }],
      ['a captured pawn of 4', r, 'crossing', { roomName: room, cut_id: '0', coin_no: '4', color: '0' }],
      ['an event nobody handles', r, 'no_such_event', { roomName: room }],
    ];
    for (const [what, p, event, payload] of cases) {
      const before = rejections(server).length;
      if (payload === undefined) p.socket.emit(event);
      else p.socket.emit(event, payload);
      await p.sync();
      assert.equal(rejections(server).length, before + 1, what);
    }
    await r.sync();
    await g.sync();
    assert.equal(r.got.count('shuffledice') + g.got.count('shuffledice'), 0);
    assert.equal(r.got.count('Turn_changed') + g.got.count('Turn_changed'), 0);
    const state = await roomState(server, room);
    assert.equal(state.turn, 0);
    assert.deepEqual(state.pawns.red, [-1, -1, -1, -1]);
    assert.equal(server.child.exitCode, null);
  });

  test('game events during the countdown are refused', async () => {
    const slow = await startServer(['--countdown-ms', '60000']);
    try {
      const red = new Player(slow, 10088, 0);
      const blue = new Player(slow, 10088, 3);
      await red.join();
      await blue.join();
      red.roll(6);
      await red.sync();
      assert.match(rejections(slow, 'shuffledicetrigger').at(-1).reason, /not started/);
      await blue.sync();
      assert.equal(blue.got.count('shuffledice'), 0);
    } finally {
      await slow.stop();
    }
  });
});

describe('--turn-seconds', () => {
  test('a turn not ended in time passes to the next seat', async () => {
    const server = await startServer(['--countdown-ms', '20', '--turn-seconds', '1']);
    try {
      const [red, green] = await startGame(server, 10088, [0, 1]);
      const changed = await green.got.next('Turn_changed', 1, 10000);
      assert.equal(changed.new_turn_id, '1');
      await red.got.next('Turn_changed');
      await red.sync();
      assert.ok(server.lines.some((l) => l.kind === 'turn_timeout' && l.room === red.roomName));
    } finally {
      await server.stop();
    }
  });
});
