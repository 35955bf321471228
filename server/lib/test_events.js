'use strict';
// Test-mode events that let a client measure and check its own transport
// against a real server without any game state.
const { send, reject, describe } = require('./channel');
const { log } = require('./log');
const { readCount } = require('./payload');

const FLOOD_MAX = 100000;

const testHandlers = {
  echo(socket, _payload, args) {
    // Same arguments back, in the same order, to the asking socket only.
    log('out', Object.assign(describe(socket), { event: 'echo', payload: args.length === 1 ? args[0] : args }));
    socket.emit('echo', ...args);
  },
  flood(socket, payload) {
    const count = readCount(payload, FLOOD_MAX);
    if (count === null) return reject(socket, 'flood', `"count" must be a whole number 0..${FLOOD_MAX}`, payload);
    for (let i = 1; i <= count; i++) send(socket, 'flood', { seq: String(i), count: String(count) });
  },
};

module.exports = { testHandlers, FLOOD_MAX };
