'use strict';
// Everything a socket says or is told goes through here, so stdout carries one
// line per event in each direction whatever part of the server handles it.
const { log } = require('./log');

function describe(socket) {
  return { port: socket.data.port, sid: socket.id };
}

function send(socket, event, payload) {
  log('out', Object.assign(describe(socket), { event, payload: payload === undefined ? null : payload }));
  if (payload === undefined) socket.emit(event);
  else socket.emit(event, payload);
}

function reject(socket, event, reason, payload) {
  log('rejected', Object.assign(describe(socket), { event, reason, payload: payload === undefined ? null : payload }));
}

module.exports = { send, reject, describe };
