'use strict';
// Scripted faults for test mode, posted to the control port as
// {"fault": NAME, ...}. Each fault is one entry of the table below, so a new
// kind of trouble is one function more.
const { log } = require('./log');

function findSeat(services, body) {
  if (!body || typeof body.room !== 'string') return { status: 400, error: '"room" (a room name) is needed' };
  const color = Number(body.color);
  if (!Number.isInteger(color) || color < 0 || color > 3) return { status: 400, error: '"color" must be a seat code 0..3' };
  for (const service of services) {
    const room = (service.rooms || []).find((r) => r.name === body.room);
    if (room) {
      const seat = room.seats[color];
      if (!seat) return { status: 404, error: `nobody sits at ${color} in ${body.room}` };
      return { room, seat };
    }
  }
  return { status: 404, error: `no live room ${body.room}` };
}

const FAULTS = {
  // Cuts the seat's transport as a network would: the client sees the
  // connection close without a Socket.IO goodbye, the server holds the seat.
  drop(services, body) {
    const found = findSeat(services, body);
    if (found.error) return [found.status, { error: found.error }];
    if (!found.seat.socket) return [409, { error: 'the seat has no connection now' }];
    found.seat.socket.conn.close();
    return [200, { ok: true }];
  },
};

function applyFault(services, body) {
  const name = body && body.fault;
  if (typeof name !== 'string' || !Object.hasOwn(FAULTS, name)) {
    return [400, { error: 'unknown fault', known: Object.keys(FAULTS) }];
  }
  log('fault', { fault: name, body });
  return FAULTS[name](services, body);
}

module.exports = { applyFault, FAULTS };
