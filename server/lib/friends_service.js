'use strict';
// The friends channel: who of the signed-in players is online, and challenges
// from one to another. It keeps no rooms; a challenge only carries a room name
// from the challenger to the friend.
const { send, reject } = require('./channel');
const { log } = require('./log');
const { isObject, readText, readOptionalText } = require('./payload');
const { NAME_MAX } = require('./seating');

const SOCIAL_ID_MAX = 100;
const ROOM_NAME_MAX = 64;

function createFriendsService(entry) {
  const sockets = new Set();
  // Social id to the connections that announced it, in the order ids came online.
  const online = new Map();

  const onlineList = () => [...online.keys()];

  function tellEveryone() {
    const list = onlineList();
    for (const s of sockets) send(s, 'player_online_array', list);
  }

  function forget(socket) {
    const id = socket.data.fbId;
    if (id === undefined) return false;
    delete socket.data.fbId;
    const holders = online.get(id);
    if (holders) {
      holders.delete(socket);
      if (!holders.size) online.delete(id);
    }
    return true;
  }

  const handlers = {
    fb_connected_id(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'fb_connected_id', 'the payload is not an object', payload);
      const id = readText(payload, 'connected_fb_id', SOCIAL_ID_MAX);
      if (!id) return reject(socket, 'fb_connected_id', `"connected_fb_id" is not a social id of 1..${SOCIAL_ID_MAX} characters`, payload);
      // The connection itself says who it is; the id the client repeats is only
      // worth a note when it disagrees (it may be sent before "connected").
      if (payload.socket_id !== socket.id) log('socket_id_differs', { port: entry.port, sid: socket.id, sent: payload.socket_id });
      forget(socket);
      socket.data.fbId = id;
      if (!online.has(id)) online.set(id, new Set());
      online.get(id).add(socket);
      log('friend_online', { port: entry.port, sid: socket.id, fbId: id });
      tellEveryone();
    },

    fb_player_id(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'fb_player_id', 'the payload is not an object', payload);
      const friend = readText(payload, 'fb_id', SOCIAL_ID_MAX);
      if (!friend) return reject(socket, 'fb_player_id', '"fb_id" is not a social id', payload);
      const from = readOptionalText(payload, 'invited_from', NAME_MAX);
      if (from === null) return reject(socket, 'fb_player_id', `"invited_from" is not a name of at most ${NAME_MAX} characters`, payload);
      const room = readOptionalText(payload, 'invited_to_room', ROOM_NAME_MAX);
      if (room === null) return reject(socket, 'fb_player_id', `"invited_to_room" is not text of at most ${ROOM_NAME_MAX} characters`, payload);
      const targets = online.get(friend);
      if (!targets) return reject(socket, 'fb_player_id', `${friend} is not online`, payload);
      log('challenge', { port: entry.port, sid: socket.id, from: socket.data.fbId || null, to: friend, room });
      // The client opens its popup on the first and fills it in on the second,
      // so the order matters.
      for (const s of targets) {
        send(s, 'challenge_this_friend', { fb_challenged_friend_id: friend });
        send(s, 'challenge_from', { fb_challenged_from: from });
        send(s, 'challenged_to_room', { fb_invited_to_room: room });
      }
    },

    challenge_accepted(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'challenge_accepted', 'the payload is not an object', payload);
      const room = readOptionalText(payload, 'challenge_accepted', ROOM_NAME_MAX);
      if (room === null) return reject(socket, 'challenge_accepted', `"challenge_accepted" is not text of at most ${ROOM_NAME_MAX} characters`, payload);
      log('challenge_accepted', { port: entry.port, sid: socket.id, fbId: socket.data.fbId || null, room });
    },
  };

  return {
    entry,
    handlers,
    // The client keeps this id and sends it back with its own social id.
    connected(socket) {
      sockets.add(socket);
      return { socketid: socket.id };
    },
    disconnected(socket) {
      sockets.delete(socket);
      if (forget(socket)) tellEveryone();
    },
    state() { return []; },
    channelState() {
      return { port: entry.port, connections: sockets.size, online: onlineList() };
    },
    rooms: [],
    close() {},
  };
}

module.exports = { createFriendsService };
