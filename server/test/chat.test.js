'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Player, startGame, startPrivateGame, rejections, record } = require('../testing/harness');

function chat(p, chatid, fields = {}) {
  p.socket.emit('chatdetails', Object.assign({ roomName: p.roomName, playerid: String(p.color), chatid: String(chatid) }, fields));
}

function gift(p, giftto, giftid, fields = {}) {
  p.socket.emit('giftdetails', Object.assign({ roomName: p.roomName, giftto, giftid: String(giftid) }, fields));
}

describe('chat and gift echo', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  test('a chat reaches everyone at a public table, the sender included, with the sender\'s seat', async () => {
    const ps = await startGame(server, 10092, [0, 1, 2, 3]);
    chat(ps[2], 16);
    for (const p of ps) assert.deepEqual(await p.got.next('chatdetails'), { reply: { chatid: '16', playerid: '2' } });
    gift(ps[3], 'bluetored', 8);
    for (const p of ps) assert.deepEqual(await p.got.next('giftdetails'), { reply: { giftid: '8', giftto: 'bluetored' } });
  });

  test('a friends table echoes them the same way, and a chat before the start reaches those seated', async () => {
    const creator = new Player(server, 12058, 1);
    await creator.create('CHAT1');
    const joiner = new Player(server, 12058, 3);
    await joiner.joinPrivate('CHAT1');
    chat(joiner, 1);
    for (const p of [creator, joiner]) assert.deepEqual(await p.got.next('chatdetails'), { reply: { chatid: '1', playerid: '3' } });

    const [yellow, red] = await startPrivateGame(server, 12059, 'CHAT2', [2, 0]);
    gift(red, 'redtoyellow', 1);
    for (const p of [yellow, red]) assert.deepEqual(await p.got.next('giftdetails'), { reply: { giftid: '1', giftto: 'redtoyellow' } });
  });

  test('every chat and gift id in range is echoed; other tables hear nothing', async () => {
    const [red, green] = await startGame(server, 10088, [0, 1]);
    const [other] = await startGame(server, 10088, [0, 1]);
    for (let id = 1; id <= 18; id++) chat(red, id);
    for (let id = 1; id <= 8; id++) gift(green, 'greentored', id);
    await green.got.next('chatdetails', 18);
    await red.got.next('giftdetails', 8);
    assert.deepEqual(green.got.all('chatdetails').map((e) => Number(e.payload.reply.chatid)), Array.from({ length: 18 }, (_, i) => i + 1));
    assert.deepEqual(red.got.all('giftdetails').map((e) => Number(e.payload.reply.giftid)), Array.from({ length: 8 }, (_, i) => i + 1));
    await other.sync();
    assert.equal(other.got.count('chatdetails') + other.got.count('giftdetails'), 0);
  });

  test('a bad chat or gift is logged and echoed to nobody', async () => {
    const [red, green] = await startGame(server, 10089, [0, 1]);
    const stranger = server.connect(10089);
    await record(stranger).next('connected');
    const cases = [
      ['chat id 0', red, 'chatdetails', { roomName: red.roomName, playerid: '0', chatid: '0' }],
      ['chat id 19', red, 'chatdetails', { roomName: red.roomName, playerid: '0', chatid: '19' }],
      ['chat id as a word', red, 'chatdetails', { roomName: red.roomName, playerid: '0', chatid: 'hi' }],
      ['chat id missing', red, 'chatdetails', { roomName: red.roomName, playerid: '0' }],
      ['chat for another seat', red, 'chatdetails', { roomName: red.roomName, playerid: '1', chatid: '3' }],
      ['chat from seat 9', red, 'chatdetails', { roomName: red.roomName, playerid: '9', chatid: '3' }],
      ['chat for another room', red, 'chatdetails', { roomName: 'elsewhere', playerid: '0', chatid: '3' }],
      ['chat from nobody seated', { socket: stranger }, 'chatdetails', { roomName: red.roomName, playerid: '0', chatid: '3' }],
      ['chat not an object', red, 'chatdetails', '3'],
      ['gift id 0', green, 'giftdetails', { roomName: red.roomName, giftto: 'greentored', giftid: '0' }],
      ['gift id 9', green, 'giftdetails', { roomName: red.roomName, giftto: 'greentored', giftid: '9' }],
      ['gift to oneself', green, 'giftdetails', { roomName: red.roomName, giftto: 'greentogreen', giftid: '2' }],
      ['gift from another colour', green, 'giftdetails', { roomName: red.roomName, giftto: 'redtogreen', giftid: '2' }],
      ['gift direction misspelt', green, 'giftdetails', { roomName: red.roomName, giftto: 'greentoredd', giftid: '2' }],
      ['gift direction empty', green, 'giftdetails', { roomName: red.roomName, giftto: '', giftid: '2' }],
      ['gift direction not text', green, 'giftdetails', { roomName: red.roomName, giftto: ['greentored'], giftid: '2' }],
      ['gift for another room', green, 'giftdetails', { roomName: 'elsewhere', giftto: 'greentored', giftid: '2' }],
    ];
    for (const [what, p, event, payload] of cases) {
      const before = rejections(server, event).length;
      p.socket.emit(event, payload);
      await server.sync(p.socket);
      assert.equal(rejections(server, event).length, before + 1, what);
    }
    await red.sync();
    await green.sync();
    assert.equal(red.got.count('chatdetails') + red.got.count('giftdetails'), 0);
    assert.equal(green.got.count('chatdetails') + green.got.count('giftdetails'), 0);
  });
});

describe('chat and gift echo with --numbers', () => {
  test('ids and seats under "reply" are numbers, the direction stays text', async () => {
    const server = await startServer(['--countdown-ms', '20', '--numbers']);
    try {
      const [red, blue] = await startGame(server, 10090, [0, 3]);
      chat(blue, 12);
      assert.deepEqual(await red.got.next('chatdetails'), { reply: { chatid: 12, playerid: 3 } });
      gift(red, 'redtoblue', 5);
      assert.deepEqual(await blue.got.next('giftdetails'), { reply: { giftid: 5, giftto: 'redtoblue' } });
    } finally {
      await server.stop();
    }
  });
});
