'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Player, roomState, rejections, eventually } = require('../testing/harness');

// Every text anywhere in a payload, in document order, as the client collects
// the player details.
function leaves(value, out = []) {
  if (typeof value === 'string') out.push(value);
  else if (Array.isArray(value)) value.forEach((v) => leaves(v, out));
  else if (value && typeof value === 'object') Object.values(value).forEach((v) => leaves(v, out));
  return out;
}

// What the client makes of "avatardetails": the last value of each field wins.
function readDetails(payload) {
  const seats = {};
  for (const word of ['red', 'green', 'yellow', 'blue']) seats[word] = {};
  for (const leaf of leaves(payload)) {
    for (const word of Object.keys(seats)) {
      const nameKey = `${word}Name`;
      const idKey = `${word}UID`;
      if (leaf.includes(nameKey)) seats[word].name = leaf.slice(nameKey.length + 1);
      if (leaf.includes(idKey)) seats[word].uid = leaf.slice(idKey.length + 1);
      const m = new RegExp(`^${word}avatarid([0-8])$`).exec(leaf);
      if (m) seats[word].avatar = Number(m[1]);
    }
  }
  return seats;
}

const fullReplies = (p, size) => [...p.got.all('joined_game'), ...p.got.all('new_player_joined')]
  .filter((e) => Number(e.payload.reply.players_count) === size);

describe('matchmaking in public rooms', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '60000']); });
  after(async () => { await server.stop(); });

  test('a colour already taken sends the newcomer to a new room; another colour shares the room', async () => {
    const a = new Player(server, 10089, 0);
    const b = new Player(server, 10089, 0);
    const c = new Player(server, 10089, 3);
    const ja = await a.join();
    const jb = await b.join();
    const jc = await c.join();
    assert.notEqual(jb.reply.room_id, ja.reply.room_id);
    assert.equal(jc.reply.room_id, ja.reply.room_id, 'the first room had blue free');
    assert.equal(a.got.count('ColorAlreadychosen') + b.got.count('ColorAlreadychosen'), 0);
  });

  test('a two-player room that fills tells both of the two empty colours and sends one full reply each', async () => {
    const red = new Player(server, 10088, 0, { name: 'Ann' });
    const yellow = new Player(server, 10088, 2, { name: 'Bo' });
    await red.join();
    await yellow.join();
    for (const p of [red, yellow]) {
      await p.got.next('presenceofgreen');
      await p.got.next('presenceofblue');
      await p.sync();
      assert.equal(p.got.count('presenceofred') + p.got.count('presenceofyellow'), 0);
      assert.equal(fullReplies(p, 2).length, 1);
    }
    assert.equal(red.got.count('joined_game'), 1);
    assert.equal(red.got.count('new_player_joined'), 1);
    assert.equal(yellow.got.count('new_player_joined'), 0);
    const room = await roomState(server, red.roomName);
    assert.equal(room.phase, 'countdown');
    assert.equal(room.started, false);

    // A full room takes nobody else, whatever colour is asked.
    const late = new Player(server, 10088, 1);
    const j = await late.join();
    assert.notEqual(j.reply.room_id, red.roomName);
  });

  test('a four-player room fills in four steps with no presence event and one full reply each', async () => {
    const players = [];
    for (const c of [3, 1, 0, 2]) {
      const p = new Player(server, 10094, c);
      await p.join();
      players.push(p);
    }
    for (const p of players) await p.sync();
    const first = players[0];
    const counts = [...first.got.all('joined_game'), ...first.got.all('new_player_joined')].map((e) => e.payload.reply.players_count);
    assert.deepEqual(counts, ['1', '2', '3', '4']);
    for (const p of players) {
      assert.equal(fullReplies(p, 4).length, 1);
      assert.equal(p.got.names().filter((n) => n.startsWith('presenceof')).length, 0);
      assert.equal(p.roomName, first.roomName);
    }
  });

  test('the table reply carries every seat field, texts by default', async () => {
    const green = new Player(server, 10090, 1, { name: 'Gail', uniquedId: 'dev-g', avatarid: 9, fbId: 'fb-77' });
    const blue = new Player(server, 10090, 3, { name: 'Ben', uniquedId: 'dev-b', avatarid: 5 });
    await green.join();
    const joined = await blue.join();
    assert.deepEqual(joined.reply, {
      room_id: green.roomName,
      player0: '0', player1: '1', player2: '0', player3: '1',
      players_count: '2',
      player_id0: '', player_id1: 'dev-g', player_id2: '', player_id3: 'dev-b',
      fb_id0: '', fb_id1: 'fb-77', fb_id2: '', fb_id3: '',
      // A social picture (9) is the default picture (0) for everyone else.
      player_name1: 'Gail', player_avathar1: '0',
      player_name3: 'Ben', player_avathar3: '5',
    });
    const announced = await green.got.next('new_player_joined');
    assert.deepEqual(announced, joined);
  });

  test('"avatardetails" gives each taken seat its name, device id and avatar as the client reads them', async () => {
    const red = new Player(server, 10091, 0, { name: 'Ann Lee', uniquedId: 'dev-r', avatarid: 3 });
    // Names that contain another seat's marker must not be read as that field.
    const blue = new Player(server, 10091, 3, { name: 'x greenUID:evil redavatarid7', uniquedId: 'dev-b', avatarid: 8 });
    await red.join();
    await blue.join();
    const details = await blue.got.next('avatardetails');
    const seats = readDetails(details);
    assert.deepEqual(seats.red, { name: 'Ann Lee', uid: 'dev-r', avatar: 3 });
    assert.equal(seats.blue.uid, 'dev-b');
    assert.equal(seats.blue.avatar, 8);
    assert.deepEqual(seats.green, {});
    assert.ok(!leaves(details).includes('redavatarid7'));
    // The first player hears the details again with the newcomer in them.
    const again = readDetails(await red.got.next('avatardetails', 2));
    assert.equal(again.blue.uid, 'dev-b');
  });

  test('a player who leaves a room that is still filling frees the seat for the next one', async () => {
    const red = new Player(server, 10093, 0);
    const green = new Player(server, 10093, 1);
    await red.join();
    await green.join();
    green.socket.disconnect();
    const left = await red.got.next('player_left');
    assert.equal(left.reply.color, '1');
    const again = new Player(server, 10093, 1, { name: 'Second' });
    const joined = await again.join();
    assert.equal(joined.reply.room_id, red.roomName);
    assert.equal(joined.reply.player_name1, 'Second');
    await red.sync();
    assert.equal(red.got.count('presenceofgreen'), 0, 'the colour is still in play');
  });

  test('bad join requests are logged and ignored; the socket can still join', async () => {
    const cases = [
      ['not an object', 'red'],
      ['colour out of range', { avatarid: '1', name: 'a', uniquedId: 'u', color: '4', fbImg_id: '' }],
      ['colour not a number', { avatarid: '1', name: 'a', uniquedId: 'u', color: 'red', fbImg_id: '' }],
      ['colour missing', { avatarid: '1', name: 'a', uniquedId: 'u', fbImg_id: '' }],
      ['negative colour', { avatarid: '1', name: 'a', uniquedId: 'u', color: '-1', fbImg_id: '' }],
      ['name not text', { avatarid: '1', name: { a: 1 }, uniquedId: 'u', color: '0', fbImg_id: '' }],
      ['name too long', { avatarid: '1', name: 'n'.repeat(5000), uniquedId: 'u', color: '0', fbImg_id: '' }],
      ['device id not text', { avatarid: '1', name: 'a', uniquedId: ['u'], color: '0', fbImg_id: '' }],
      ['private room form', { Pvtroomid: 'ABCDE', uniquedId: 'u', color: '0', name: 'a', avatarid: '1', fbImg_id: '' }],
    ];
    const p = new Player(server, 10095, 2);
    await p.got.next('connected');
    const before = rejections(server, 'joinrequest').length;
    for (const [, payload] of cases) p.socket.emit('joinrequest', payload);
    p.socket.emit('joinrequest');
    await p.sync();
    assert.equal(p.got.count('joined_game'), 0);
    assert.equal(rejections(server, 'joinrequest').length - before, cases.length + 1);
    assert.equal(server.child.exitCode, null);
    await p.join();
    assert.ok(p.roomName);
    // A second request from a seated socket is refused too.
    p.socket.emit('joinrequest', { avatarid: '1', name: 'a', uniquedId: 'u', color: '1', fbImg_id: '' });
    await p.sync();
    assert.equal(p.got.count('joined_game'), 1);
  });

  test('an avatar number out of range still seats the player, with the default picture', async () => {
    const p = new Player(server, 10095, 0, { avatarid: 'eleven' });
    const joined = await p.join();
    assert.equal(joined.reply.player_avathar0, '0');
    await eventually(() => rejections(server, 'joinrequest').some((l) => /avatarid/.test(l.reason)), 'the avatar note');
  });
});

describe('--numbers', () => {
  let server;
  before(async () => { server = await startServer(['--numbers', '--countdown-ms', '20', '--gift-id', '7']); });
  after(async () => { await server.stop(); });

  test('integers under "reply" are JSON numbers; texts and flat fields stay text', async () => {
    const red = new Player(server, 10088, 0, { uniquedId: 'dev-r' });
    const blue = new Player(server, 10088, 3, { uniquedId: 'dev-b' });
    await red.join();
    const joined = await blue.join();
    const r = joined.reply;
    assert.equal(typeof r.room_id, 'string');
    assert.deepEqual([r.player0, r.player1, r.player2, r.player3, r.players_count], [1, 0, 0, 1, 2]);
    assert.equal(r.player_avathar3, 4);
    assert.equal(r.player_id3, 'dev-b');
    assert.deepEqual(await red.got.next('start_new_game'), { reply: { gift_id: 7, turn_id: 0 } });
    await blue.got.next('start_new_game');
    red.roll(6);
    assert.deepEqual(await blue.got.next('shuffledice'), { reply: { diceNumber: 6 } });
    red.move(2, 0, 0);
    assert.deepEqual(await blue.got.next('moving_coin'), { reply: { coin_no: 2, color: 0 } });
    red.roll(2, true);
    const changed = await blue.got.next('Turn_changed');
    assert.equal(changed.new_turn_id, '3');
    assert.equal(changed.red, '[-1,0,-1,-1]');
    red.socket.disconnect();
    assert.deepEqual(await blue.got.next('player_left'), { reply: { color: 0 } });
  });
});
