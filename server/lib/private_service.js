'use strict';
// The friends rooms of one port (one stake): a room is made under the id its
// creator sends and found again by exactly that id; seated players then use the
// shared table events.
const { send, reject } = require('./channel');
const { log } = require('./log');
const { isObject, readText } = require('./payload');
const { createReplies } = require('./replies');
const { PrivateRoom } = require('./private_room');
const { createTableHandlers } = require('./table_events');
const { readPlayer, ClosedRooms, tableService } = require('./seating');

// The client makes five capitals and digits; an id is kept to a short run of
// letters and digits so it can be read out and typed by a friend.
const NEW_ID = /^[A-Za-z0-9]{1,16}$/;
// A joiner's typed id is only looked up, never kept, so any short text will do.
const LOOKUP_MAX = 64;

function createPrivateService(entry, options) {
  const replies = createReplies(options);
  const rooms = [];
  const closed = new ClosedRooms();

  function onClosed(room) {
    const i = rooms.indexOf(room);
    if (i >= 0) rooms.splice(i, 1);
    closed.add(room);
  }

  const byId = (id) => rooms.find((r) => r.roomId === id);
  const joinable = (room) => Boolean(room) && room.phase === 'waiting' && room.taken().length < room.size;

  // The asked id, or null once the refusal is logged.
  function readLookup(socket, event, payload) {
    const refuse = (why) => { reject(socket, event, why, payload); return null; };
    if (!isObject(payload)) return refuse('the payload is not an object');
    const id = readText(payload, 'Pvtroomid', LOOKUP_MAX);
    if (id === null) return refuse(`"Pvtroomid" is not text of at most ${LOOKUP_MAX} characters`);
    return id;
  }

  const handlers = Object.assign(createTableHandlers(rooms), {
    createdRoomid(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'createdRoomid', 'the payload is not an object', payload);
      if (socket.data.seat) return reject(socket, 'createdRoomid', 'the socket already has a seat', payload);
      const id = readText(payload, 'Pvtroomid', 16);
      if (id === null || !NEW_ID.test(id)) return reject(socket, 'createdRoomid', '"Pvtroomid" is not 1..16 letters and digits', payload);
      const player = readPlayer(socket, 'createdRoomid', payload);
      if (!player) return;
      if (byId(id)) {
        // Ids are drawn at random by the client; a clash sends the creator back
        // to try again rather than into a stranger's room.
        reject(socket, 'createdRoomid', `a room ${id} is already open on this port`, payload);
        return send(socket, 'not present');
      }
      const room = new PrivateRoom({ name: `${entry.port}-${id}`, roomId: id, entry, options, replies, onClosed });
      rooms.push(room);
      log('room_created', { port: entry.port, room: room.name, roomId: id, size: entry.size, stake: entry.stake });
      room.seat(socket, player);
    },

    CheckRoomExists(socket, payload) {
      const id = readLookup(socket, 'CheckRoomExists', payload);
      if (id === null) return;
      const room = byId(id);
      const taken = room ? room.seats.map(Boolean) : [false, false, false, false];
      send(socket, 'roomidChecked', replies.roomChecked(joinable(room), taken));
    },

    joinrequest(socket, payload) {
      if (isObject(payload) && payload.Pvtroomid === undefined) {
        return reject(socket, 'joinrequest', 'a public join on a friends-room port', payload);
      }
      const id = readLookup(socket, 'joinrequest', payload);
      if (id === null) return;
      if (socket.data.seat) return reject(socket, 'joinrequest', 'the socket already has a seat', payload);
      const player = readPlayer(socket, 'joinrequest', payload);
      if (!player) return;
      const room = byId(id);
      if (!room || room.phase !== 'waiting') {
        reject(socket, 'joinrequest', room ? `room ${id} has started` : `no room ${id}`, payload);
        return send(socket, 'not present');
      }
      // A full room has every colour taken.
      if (!room.canSeat(player.color)) {
        reject(socket, 'joinrequest', `colour ${player.color} is taken in ${id}`, payload);
        return send(socket, 'ColorAlreadychosen');
      }
      room.seat(socket, player);
    },

    // "roomno" carries nothing the client ever fills in, so the room is the one
    // the asking connection sits in.
    roomcreatedaskedtostart(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'roomcreatedaskedtostart', 'the payload is not an object', payload);
      const binding = socket.data.seat;
      if (!binding) return reject(socket, 'roomcreatedaskedtostart', 'the socket has no seat', payload);
      const refusal = binding.room.requestStart(binding.seat);
      if (refusal) reject(socket, 'roomcreatedaskedtostart', refusal, payload);
    },
  });

  return tableService(entry, handlers, rooms, closed);
}

module.exports = { createPrivateService };
