'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Player, startGame, roomState, rejections, eventually } = require('../testing/harness');

const EMPTY = '[-1,-1,-1,-1]';

// Every text anywhere in a payload, in document order, as the client reads
// "avatardetails".
function leaves(value, out = []) {
  if (typeof value === 'string') out.push(value);
  else if (Array.isArray(value)) value.forEach((v) => leaves(v, out));
  else if (value && typeof value === 'object') Object.values(value).forEach((v) => leaves(v, out));
  return out;
}

async function fault(server, body) {
  const answer = await server.fault(body);
  assert.equal(answer.status, 200, JSON.stringify(answer.body));
  return answer.body;
}


describe('faults in a started game', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20', '--gift-id', '0']); });
  after(async () => { await server.stop(); });

  // Red has brought pawn 2 out and moved it 4; the turn is green's.
  async function table() {
    const [red, green] = await startGame(server, 10088, [0, 1]);
    red.roll(6);
    red.move(2, 0, 0);
    red.roll(4);
    red.move(2, 0, 4);
    red.endTurn();
    await green.got.next('Turn_changed');
    await red.got.next('Turn_changed');
    return [red, green];
  }

  // A fault, who hears it, and what they get.
  const CASES = [
    { name: 'positions_three cuts one list to three values in a "Turn_changed" of the turn as it stands',
      body: { fault: 'positions_three' }, event: 'Turn_changed', to: [0, 1],
      payload: { new_turn_id: '1', green: EMPTY, red: '[-1,4,-1]', yellow: EMPTY, blue: EMPTY } },
    { name: 'positions_three names its list and its event, and one seat',
      body: { fault: 'positions_three', list: 'green', event: 'reconnected', to: 1 }, event: 'reconnected', to: [1],
      payload: { green: '[-1,-1,-1]', red: '[-1,4,-1,-1]', yellow: EMPTY, blue: EMPTY } },
    { name: 'positions_99 puts 99 for the first pawn of a list',
      body: { fault: 'positions_99', list: 'red', to: 0 }, event: 'Turn_changed', to: [0],
      payload: { new_turn_id: '1', green: EMPTY, red: '[99,4,-1,-1]', yellow: EMPTY, blue: EMPTY } },
    { name: 'dice_x sends a roll of "x"',
      body: { fault: 'dice_x', to: 0 }, event: 'shuffledice', to: [0],
      payload: { reply: { diceNumber: 'x' } } },
    { name: 'repeat_full_table sends the full table reply again to everyone',
      body: { fault: 'repeat_full_table' }, event: 'new_player_joined', to: [0, 1],
      check: (payload) => assert.equal(payload.reply.players_count, '2') },
    { name: 'short_table gives a taken seat its name and picture under keys without the seat digit',
      body: { fault: 'short_table', color: 1 }, event: 'new_player_joined', to: [0, 1],
      check: (payload) => {
        const r = payload.reply;
        assert.equal(r.player1, '1');
        assert.equal(r.player_name, 'P1');
        assert.equal(r.player_avathar, '2');
        assert.ok(!('player_name1' in r) && !('player_avathar1' in r));
        assert.equal(r.player_name0, 'P0');
      } },
    { name: 'short_details sends leaves too short for the places the client reads from',
      body: { fault: 'short_details', to: 1 }, event: 'avatardetails', to: [1],
      check: (payload) => {
        const all = leaves(payload);
        for (const leaf of ['redNam', 'redName', 'greenUI', 'greenUID', 'yellowavatarid', 'blueavatarid9', 'blueNameX']) {
          assert.ok(all.includes(leaf), leaf);
        }
      } },
    { name: 'raw_name sends the real details with one seat\'s name unscrubbed',
      body: { fault: 'raw_name', color: 0 }, event: 'avatardetails', to: [0, 1],
      check: (payload) => {
        assert.ok(leaves(payload).includes('redName:blueNameX'));
        assert.ok(leaves(payload).includes('greenName:P1'));
      } },
    { name: 'raw_name takes the name to send',
      body: { fault: 'raw_name', color: 1, name: 'x redUID:y' }, event: 'avatardetails', to: [0, 1],
      check: (payload) => assert.ok(leaves(payload).includes('greenName:x redUID:y')) },
    { name: 'bad_gift sends gift 9 between the first two seats, unchecked',
      body: { fault: 'bad_gift' }, event: 'giftdetails', to: [0, 1],
      payload: { reply: { giftid: '9', giftto: 'redtogreen' } } },
    { name: 'bad_gift takes the id and direction to send as they are',
      body: { fault: 'bad_gift', giftid: 0, giftto: 'greentored', to: 1 }, event: 'giftdetails', to: [1],
      payload: { reply: { giftid: 0, giftto: 'greentored' } } },
  ];

  for (const c of CASES) {
    test(c.name, async () => {
      const players = await table();
      const before = await roomState(server, players[0].roomName);
      const counts = players.map((p) => p.got.count(c.event));
      const answer = await fault(server, Object.assign({ room: players[0].roomName }, c.body));
      assert.equal(answer.sent, c.to.length);
      for (const [i, p] of players.entries()) {
        if (!c.to.includes(p.color)) continue;
        const payload = await p.got.next(c.event, counts[i] + 1);
        if (c.payload) assert.deepEqual(payload, c.payload);
        if (c.check) c.check(payload);
      }
      for (const p of players) await p.sync();
      players.forEach((p, i) => assert.equal(p.got.count(c.event), counts[i] + (c.to.includes(p.color) ? 1 : 0), `seat ${p.color}`));
      // The server's own game is untouched and goes on.
      const after = await roomState(server, players[0].roomName);
      assert.deepEqual([after.turn, after.stage, after.pawns], [before.turn, before.stage, before.pawns]);
      players[1].roll(3, true);
      await players[0].got.next('Turn_changed', players[0].got.count('Turn_changed') + 1);
    });
  }

  test('duplicate_move relays the last move again to those who heard it, and the record does not move', async () => {
    const [red, green] = await table();
    const answer = await fault(server, { fault: 'duplicate_move', room: red.roomName });
    assert.equal(answer.sent, 1);
    const again = await green.got.next('moving_coin', 3);
    assert.deepEqual(again, { reply: { coin_no: '2', color: '0' } });
    assert.deepEqual(green.got.all('moving_coin')[1].payload, again);
    await red.sync();
    assert.equal(red.got.count('moving_coin'), 0);
    assert.deepEqual((await roomState(server, red.roomName)).pawns.red, [-1, 4, -1, -1]);
  });

  test('faults that need a start, a move or a free seat say why they cannot', async () => {
    const [red] = await table();
    const room = red.roomName;
    const fresh = await startGame(server, 10089, [0, 2]);
    const cases = [
      [{ fault: 'duplicate_move', room: fresh[0].roomName }, 409, /no move/],
      [{ fault: 'all_left_early', room }, 409, /started/],
      [{ fault: 'dissolve', room }, 409, /playing/],
      [{ fault: 'positions_three', room, list: 'pink' }, 400, /colour word/],
      [{ fault: 'positions_99', room, event: 'start_new_game' }, 400, /Turn_changed/],
      [{ fault: 'short_table', room, color: 3 }, 400, /taken seat/],
      [{ fault: 'raw_name', room, color: 0, name: 5 }, 400, /text/],
      [{ fault: 'dice_x', room, to: 2 }, 404, /nobody sits/],
      [{ fault: 'dice_x', room, to: 'red' }, 400, /seat code/],
      [{ fault: 'dice_x', room: 'no-such-room' }, 404, /no live room/],
      [{ fault: 'dice_x' }, 400, /"room"/],
      [{ fault: 'dissolve', room, event: 'player_left' }, 400, /Leave_Room/],
    ];
    for (const [body, status, reason] of cases) {
      const answer = await server.fault(body);
      assert.equal(answer.status, status, JSON.stringify(body));
      assert.match(answer.body.error, reason, JSON.stringify(body));
    }
    const unknown = await server.fault({ fault: 'meteor' });
    assert.deepEqual(unknown.body.known, ['drop', 'duplicate_move', 'positions_three', 'positions_99', 'dice_x', 'all_left_early',
      'repeat_full_table', 'short_table', 'short_details', 'raw_name', 'dissolve', 'bad_gift']);
  });
});

describe('faults before the start', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '60000']); });
  after(async () => { await server.stop(); });

  test('all_left_early sends "all_left" while the room fills, and the room goes on filling', async () => {
    const red = new Player(server, 10092, 0);
    const green = new Player(server, 10092, 1);
    await red.join();
    await green.join();
    const answer = await fault(server, { fault: 'all_left_early', room: red.roomName, to: 1 });
    assert.equal(answer.sent, 1);
    await green.got.next('all_left');
    await red.sync();
    assert.equal(red.got.count('all_left'), 0);
    const yellow = new Player(server, 10092, 2);
    await yellow.join();
    assert.equal(yellow.roomName, red.roomName);
    const counts = [red, green, yellow].map((p) => p.got.count('all_left'));
    await fault(server, { fault: 'all_left_early', room: red.roomName });
    for (const [i, p] of [red, green, yellow].entries()) await p.got.next('all_left', counts[i] + 1);
  });

  test('repeat_full_table waits for a public room to be full; a friends room can have it any time', async () => {
    const red = new Player(server, 10093, 0);
    await red.join();
    const early = await server.fault({ fault: 'repeat_full_table', room: red.roomName });
    assert.equal(early.status, 409);
    const creator = new Player(server, 12058, 2);
    await creator.create('FLT01');
    await fault(server, { fault: 'repeat_full_table', room: creator.roomName });
    assert.equal((await creator.got.next('new_player_joined')).reply.players_count, '1');
  });

  for (const [event, viaDefault, port] of [['Leave_Room', true, 10088], ['all_left', false, 10089]]) {
    test(`dissolve sends "${event}" to everyone at a table not yet started and closes it`, async () => {
      const red = new Player(server, port, 0);
      const blue = new Player(server, port, 3);
      await red.join();
      await blue.join();
      const body = { fault: 'dissolve', room: red.roomName };
      if (!viaDefault) body.event = event;
      const answer = await fault(server, body);
      assert.deepEqual([answer.event, answer.sent], [event, 2]);
      for (const p of [red, blue]) await p.got.next(event);
      await eventually(async () => (await roomState(server, red.roomName)).phase === 'closed', 'the room to close');
      // Nobody is seated any more; the countdown that was running starts nothing.
      red.roll(6);
      await red.sync();
      assert.match(rejections(server, 'shuffledicetrigger').at(-1).reason, /no seat/);
      const again = new Player(server, port, 0);
      await again.join();
      assert.notEqual(again.roomName, red.roomName);
      again.socket.disconnect();
    });
  }

  test('dissolve ends a friends room that is filling; its id is free again', async () => {
    const creator = new Player(server, 12060, 1);
    await creator.create('FLT02');
    const joiner = new Player(server, 12060, 0);
    await joiner.joinPrivate('FLT02');
    await fault(server, { fault: 'dissolve', room: creator.roomName });
    for (const p of [creator, joiner]) await p.got.next('Leave_Room');
    const next = new Player(server, 12060, 3);
    await next.create('FLT02');
    assert.equal(next.got.count('not present'), 0);
  });
});
