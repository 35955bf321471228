'use strict';
const { test, describe, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, record, rejections, eventually } = require('../testing/harness');

const CHANNEL = 12062;

describe('the friends channel', () => {
  let server;
  before(async () => { server = await startServer(); });
  after(async () => { await server.stop(); });

  let members = [];
  // Each test starts with nobody online, whatever the one before it left.
  afterEach(async () => {
    for (const m of members) m.socket.disconnect();
    members = [];
    await eventually(async () => (await onlineNow()).length === 0, 'the list to empty');
  });

  // A connection of the channel that has read its "connected".
  async function member(fbId) {
    const socket = server.connect(CHANNEL);
    const got = record(socket);
    const hello = await got.next('connected');
    const m = { socket, got, socketid: hello.socketid };
    members.push(m);
    if (fbId !== undefined) {
      const lists = got.count('player_online_array');
      socket.emit('fb_connected_id', { connected_fb_id: fbId, socket_id: m.socketid });
      await got.next('player_online_array', lists + 1);
    }
    return m;
  }

  const lastList = (m) => m.got.all('player_online_array').at(-1).payload;

  async function onlineNow() {
    return (await server.state()).channels.find((c) => c.port === CHANNEL).online;
  }

  test('"connected" carries the connection\'s own id', async () => {
    const a = await member();
    const b = await member();
    assert.equal(a.socketid, a.socket.id);
    assert.equal(b.socketid, b.socket.id);
    assert.notEqual(a.socketid, b.socketid);
  });

  test('each announcement sends the whole online list, as a JSON array, to every connection', async () => {
    const quiet = await member();
    const ann = await member('fb-ann');
    assert.deepEqual(lastList(ann), ['fb-ann']);
    const bo = await member('fb-bo');
    for (const m of [quiet, ann, bo]) {
      await m.got.next('player_online_array', m === bo ? 1 : 2);
      assert.deepEqual(lastList(m), ['fb-ann', 'fb-bo']);
    }
    // One player on two devices is one id online.
    const ann2 = await member('fb-ann');
    assert.deepEqual(lastList(ann2), ['fb-ann', 'fb-bo']);
  });

  test('a disconnect takes the id off the list and tells the rest; an id on two connections stays until both go', async () => {
    const cy = await member('fb-cy');
    const di = await member('fb-di');
    const di2 = await member('fb-di');
    // Every list sent to cy so far has arrived once its echo comes back.
    await server.sync(cy.socket);
    const seen = cy.got.count('player_online_array');
    di.socket.disconnect();
    await cy.got.next('player_online_array', seen + 1);
    assert.deepEqual(lastList(cy), ['fb-cy', 'fb-di']);
    di2.socket.disconnect();
    await cy.got.next('player_online_array', seen + 2);
    assert.deepEqual(lastList(cy), ['fb-cy']);
  });

  test('a connection that announces another id is online under the new one only', async () => {
    const ed = await member('fb-ed');
    ed.socket.emit('fb_connected_id', { connected_fb_id: 'fb-ed-new', socket_id: ed.socketid });
    await ed.got.next('player_online_array', 2);
    assert.deepEqual(lastList(ed), ['fb-ed-new']);
  });

  test('a challenge reaches every connection of the friend only, in the order the client needs', async () => {
    const challenger = await member('fb-fay');
    const friend = await member('fb-gus');
    const friendElsewhere = await member('fb-gus');
    const bystander = await member('fb-hal');
    challenger.socket.emit('fb_player_id', { fb_id: 'fb-gus', invited_from: 'Fay Lee', invited_to_room: 'K3M9Q2ZX7' });
    for (const m of [friend, friendElsewhere]) {
      assert.deepEqual(await m.got.next('challenge_this_friend'), { fb_challenged_friend_id: 'fb-gus' });
      assert.deepEqual(await m.got.next('challenge_from'), { fb_challenged_from: 'Fay Lee' });
      assert.deepEqual(await m.got.next('challenged_to_room'), { fb_invited_to_room: 'K3M9Q2ZX7' });
      const names = m.got.names().filter((n) => n.startsWith('challenge'));
      assert.deepEqual(names, ['challenge_this_friend', 'challenge_from', 'challenged_to_room']);
    }
    await server.sync(challenger.socket);
    await server.sync(bystander.socket);
    for (const m of [challenger, bystander]) {
      assert.equal(m.got.names().filter((n) => n.startsWith('challenge')).length, 0);
    }

    friend.socket.emit('challenge_accepted', { challenge_accepted: 'K3M9Q2ZX7' });
    await server.sync(friend.socket);
    const accepted = server.lines.filter((l) => l.kind === 'challenge_accepted').at(-1);
    assert.equal(accepted.room, 'K3M9Q2ZX7');
    assert.equal(accepted.fbId, 'fb-gus');
  });

  test('a challenge to someone offline, or any malformed event, is logged and sends nothing', async () => {
    const ivy = await member('fb-ivy');
    const jon = await member('fb-jon');
    const cases = [
      ['a friend not online', 'fb_player_id', { fb_id: 'fb-nobody', invited_from: 'Ivy', invited_to_room: 'ROOM' }],
      ['no friend id', 'fb_player_id', { invited_from: 'Ivy', invited_to_room: 'ROOM' }],
      ['a friend id not text', 'fb_player_id', { fb_id: ['fb-jon'], invited_from: 'Ivy', invited_to_room: 'ROOM' }],
      ['a name too long', 'fb_player_id', { fb_id: 'fb-jon', invited_from: 'I'.repeat(5000), invited_to_room: 'ROOM' }],
      ['a room name not text', 'fb_player_id', { fb_id: 'fb-jon', invited_from: 'Ivy', invited_to_room: { r: 1 } }],
      ['a challenge not an object', 'fb_player_id', 'fb-jon'],
      ['an empty social id', 'fb_connected_id', { connected_fb_id: '', socket_id: ivy.socketid }],
      ['a social id not text', 'fb_connected_id', { connected_fb_id: 12, socket_id: ivy.socketid }],
      ['an announcement not an object', 'fb_connected_id', null],
      ['an acceptance not an object', 'challenge_accepted', 7],
      ['an acceptance with a room name not text', 'challenge_accepted', { challenge_accepted: [] }],
      ['a game event on this channel', 'joinrequest', { color: '0' }],
    ];
    for (const [what, event, payload] of cases) {
      const before = rejections(server, event).length;
      ivy.socket.emit(event, payload);
      await server.sync(ivy.socket);
      assert.equal(rejections(server, event).length, before + 1, what);
    }
    await server.sync(jon.socket);
    assert.equal(jon.got.names().filter((n) => n.startsWith('challenge')).length, 0);
    assert.deepEqual(await onlineNow(), ['fb-ivy', 'fb-jon']);
    assert.equal(server.lines.filter((l) => l.kind === 'error').length, 0);
  });

  test('every event of the channel with every kind of bad payload leaves it serving', async () => {
    const kim = await member('fb-kim');
    const stranger = await member();
    let deep = {};
    for (let i = 0; i < 300; i++) deep = { fb_id: deep };
    const payloads = [undefined, null, 0, 'text', true, [], [1, 2], {}, { fb_id: null, connected_fb_id: {} },
      { fb_id: '__proto__', invited_from: 'x', invited_to_room: 'y' }, { connected_fb_id: 'constructor' },
      { connected_fb_id: 'x'.repeat(100000) }, { __proto__: { fb_id: 'fb-kim' } }, deep];
    for (const event of ['fb_connected_id', 'fb_player_id', 'challenge_accepted', 'connected', 'toString']) {
      for (const payload of payloads) {
        if (payload === undefined) stranger.socket.emit(event); else stranger.socket.emit(event, payload);
      }
    }
    await server.sync(stranger.socket);
    assert.equal(server.child.exitCode, null);
    assert.equal(server.lines.filter((l) => l.kind === 'error').length, 0);
    // An id that is also a name of an object's own members is just an id.
    assert.deepEqual(await onlineNow(), ['fb-kim', 'constructor']);
    stranger.socket.emit('fb_player_id', { fb_id: 'fb-kim', invited_from: 'S', invited_to_room: 'R' });
    assert.deepEqual(await kim.got.next('challenge_from'), { fb_challenged_from: 'S' });
  });
});
