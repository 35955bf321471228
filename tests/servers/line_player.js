#!/usr/bin/env node
'use strict';
// A game-server player for tests, run by a test as a child process: one
// socket.io-client socket to the address given, every event it receives
// printed on stdout as one JSON line {"event", "payload"} (the link's own
// openings and losses as "(open)" and "(drop)"), and every line read on
// stdin, {"emit": NAME, "payload": {...}}, sent as that event. It decides
// nothing by itself: the test plays it. Exits when its stdin closes.
//
//   node tests/servers/line_player.js ws://127.0.0.1:PORT
const path = require('node:path');
const readline = require('node:readline');
const { io } = require(path.join(__dirname, '..', '..', 'server', 'node_modules', 'socket.io-client'));

const url = process.argv[2];
if (!url) {
  process.stderr.write('usage: line_player.js URL\n');
  process.exit(2);
}
const print = (event, payload) => process.stdout.write(`${JSON.stringify({ event, payload: payload === undefined ? null : payload })}\n`);

const socket = io(url.replace(/\/socket\.io\/.*$/, ''), { transports: ['websocket'], reconnectionDelay: 100 });
socket.on('connect', () => print('(open)'));
socket.on('disconnect', (reason) => print('(drop)', reason));
socket.onAny((event, payload) => print(event, payload));

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  let order;
  try {
    order = JSON.parse(line);
  } catch (_) {
    process.stderr.write(`line_player: not JSON: ${line}\n`);
    return;
  }
  if (order && typeof order.emit === 'string') socket.emit(order.emit, order.payload);
});
input.on('close', () => {
  socket.close();
  process.exit(0);
});
