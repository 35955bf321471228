'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, httpStatus, record, once } = require('../testing/harness');

const TABLE = [10088, 10089, 10090, 10091, 10092, 10093, 10094, 10095, 12058, 12059, 12060, 12061, 12062];

describe('the port table', () => {
  let server;
  before(async () => { server = await startServer(); });
  after(async () => { await server.stop(); });

  test('every port answers GET /probe with 200 and other paths with 404', async () => {
    for (const port of TABLE) {
      assert.equal(await httpStatus(server.url(port) + '/probe'), 200, `port ${port}`);
      assert.equal(await httpStatus(server.url(port) + '/elsewhere'), 404, `port ${port}`);
    }
  });

  test('every port greets a websocket client with "connected"', async () => {
    for (const port of TABLE) {
      const socket = server.connect(port);
      await once(socket, 'connected');
      socket.disconnect();
    }
  });

  test('the started line lists the ports and the offset printed', () => {
    const started = server.lines.find((l) => l.kind === 'started');
    assert.deepEqual(started.ports, TABLE);
    assert.equal(started.offset, server.offset);
  });
});

describe('test-mode events', () => {
  let server;
  before(async () => { server = await startServer(); });
  after(async () => { await server.stop(); });

  test('"echo" comes back with the same payload to the sender only', async () => {
    const a = server.connect(10088);
    const b = server.connect(10088);
    const ra = record(a);
    const rb = record(b);
    await Promise.all([ra.next('connected'), rb.next('connected')]);
    const payload = { text: 'héllo', n: 3, nested: { list: [1, '2'] } };
    a.emit('echo', payload);
    assert.deepEqual(await ra.next('echo'), payload);
    await server.sync(b);
    assert.equal(rb.all('echo').filter((e) => e.payload.text).length, 0);
  });

  test('"flood" answers N events "flood" in order; a bad count is ignored', async () => {
    const a = server.connect(10092);
    const ra = record(a);
    await ra.next('connected');
    a.emit('flood', { count: 'many' });
    a.emit('flood', { count: '-3' });
    a.emit('flood', { count: '250' });
    await ra.next('flood', 250);
    await server.sync(a);
    const seqs = ra.all('flood').map((e) => Number(e.payload.seq));
    assert.deepEqual(seqs, Array.from({ length: 250 }, (_, i) => i + 1));
    const rejected = server.lines.filter((l) => l.kind === 'rejected' && l.event === 'flood');
    assert.equal(rejected.length, 2);
  });

  test('stdout has a line for each event in and out and for connect and disconnect', async () => {
    const a = server.connect(10089);
    await once(a, 'connected');
    a.emit('echo', { mark: 'logged' });
    await once(a, 'echo');
    const sid = a.id;
    a.disconnect();
    const deadline = Date.now() + 5000;
    while (!server.lines.some((l) => l.kind === 'disconnect' && l.sid === sid) && Date.now() < deadline) {
      await new Promise((r) => setTimeout(r, 20));
    }
    const mine = server.lines.filter((l) => l.sid === sid);
    assert.ok(mine.some((l) => l.kind === 'connect' && l.port === 10089));
    assert.ok(mine.some((l) => l.kind === 'out' && l.event === 'connected'));
    assert.ok(mine.some((l) => l.kind === 'in' && l.event === 'echo' && l.payload.mark === 'logged'));
    assert.ok(mine.some((l) => l.kind === 'out' && l.event === 'echo'));
    assert.ok(mine.some((l) => l.kind === 'disconnect' && l.reason === 'client namespace disconnect'));
  });

  test('GET /state answers JSON with the offset and the rooms', async () => {
    const state = await server.state();
    assert.equal(state.offset, server.offset);
    assert.ok(Array.isArray(state.rooms));
  });
});

describe('options and process', () => {
  test('--ports serves only the listed ports', async () => {
    const server = await startServer(['--ports', '10090,12062']);
    try {
      assert.equal(await httpStatus(server.url(10090) + '/probe'), 200);
      assert.equal(await httpStatus(server.url(12062) + '/probe'), 200);
      await assert.rejects(httpStatus(server.url(10088) + '/probe'), { code: 'ECONNREFUSED' });
    } finally {
      await server.stop();
    }
  });

  test('closing stdin in test mode ends the process', async () => {
    const server = await startServer();
    const exited = new Promise((resolve) => server.child.once('exit', (code) => resolve(code)));
    server.child.stdin.end();
    assert.equal(await exited, 0);
  });

  test('a bad option is refused with a usage message and a non-zero exit', async () => {
    const { spawnSync } = require('node:child_process');
    const path = require('node:path');
    const entry = path.join(__dirname, '..', 'game_server.js');
    for (const args of [['--offset', 'x'], ['--ports', '9999'], ['--bogus'], ['--gift-id', '20']]) {
      const r = spawnSync(process.execPath, [entry, ...args], { encoding: 'utf8', input: '' });
      assert.notEqual(r.status, 0, args.join(' '));
      assert.match(r.stderr, /usage:/, args.join(' '));
    }
  });
});
