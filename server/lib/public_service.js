'use strict';
// The public rooms of one port: matchmaking by colour; the seated players'
// events are the shared table events.
const { reject } = require('./channel');
const { log } = require('./log');
const { isObject } = require('./payload');
const { createReplies } = require('./replies');
const { Room } = require('./room');
const { createTableHandlers } = require('./table_events');
const { readPlayer, ClosedRooms, tableService } = require('./seating');

function createPublicService(entry, options) {
  const replies = createReplies(options);
  const rooms = [];
  const closed = new ClosedRooms();
  let counter = 0;

  function onClosed(room) {
    const i = rooms.indexOf(room);
    if (i >= 0) rooms.splice(i, 1);
    closed.add(room);
  }

  function newRoom() {
    counter += 1;
    const room = new Room({ name: `${entry.port}-${counter}`, entry, options, replies, onClosed });
    rooms.push(room);
    log('room_created', { port: entry.port, room: room.name, size: entry.size, stake: entry.stake });
    return room;
  }

  const handlers = Object.assign(createTableHandlers(rooms), {
    joinrequest(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'joinrequest', 'the payload is not an object', payload);
      if (socket.data.seat) return reject(socket, 'joinrequest', 'the socket already has a seat', payload);
      if (payload.Pvtroomid !== undefined) return reject(socket, 'joinrequest', 'private rooms are not played on a public port', payload);
      const player = readPlayer(socket, 'joinrequest', payload);
      if (!player) return;
      // Public rooms never refuse a colour: a taken one means another room.
      const room = rooms.find((r) => r.canSeat(player.color)) || newRoom();
      room.seat(socket, player);
    },
  });

  return tableService(entry, handlers, rooms, closed);
}

module.exports = { createPublicService };
