'use strict';
// What every way of taking a seat shares: the player's own fields as a join
// request carries them, and the rooms kept on view after they close.
const { reject } = require('./channel');
const { readInt, readOptionalText } = require('./payload');
const { seatDisconnected } = require('./table_events');

const NAME_MAX = 100;
const ID_MAX = 200;
// Rooms that have closed stay visible on the control port for a while, so a
// test or an operator can still read how a game ended.
const CLOSED_KEPT = 50;

// avatarid 9 is the player's social picture: other clients show the default one
// unless they fetch the picture themselves from the social id.
function pictureOf(avatarId) {
  return avatarId >= 1 && avatarId <= 8 ? avatarId : 0;
}

// The seat code and the player's fields, or null once the refusal is logged.
function readPlayer(socket, event, payload) {
  const refuse = (why) => { reject(socket, event, why, payload); return null; };
  const color = readInt(payload, 'color', 0, 3);
  if (color === null) return refuse('"color" is not a seat code 0..3');
  const name = readOptionalText(payload, 'name', NAME_MAX);
  if (name === null) return refuse(`"name" is not text of at most ${NAME_MAX} characters`);
  const uniquedId = readOptionalText(payload, 'uniquedId', ID_MAX);
  if (uniquedId === null) return refuse('"uniquedId" is not text');
  const fbId = readOptionalText(payload, 'fbImg_id', ID_MAX);
  if (fbId === null) return refuse('"fbImg_id" is not text');
  let avatarId = readInt(payload, 'avatarid', 0, 9);
  if (avatarId === null) {
    // A bad picture number is no reason to keep someone from a game.
    reject(socket, event, '"avatarid" is not 0..9; the default picture is used', payload);
    avatarId = 0;
  }
  return { color, name, uniquedId, fbId, avatarId, picture: pictureOf(avatarId) };
}

class ClosedRooms {
  constructor() { this.list = []; }
  add(room) {
    this.list.push(room);
    if (this.list.length > CLOSED_KEPT) this.list.shift();
  }
  states() { return this.list.map((r) => r.state()); }
}

// What a port's service of seated tables shows the server: its handlers, its
// rooms (open and recently closed) for the control's state, and its close.
function tableService(entry, handlers, rooms, closed) {
  return {
    entry,
    handlers,
    disconnected: seatDisconnected,
    state() {
      return [...rooms.map((r) => r.state()), ...closed.states()];
    },
    rooms,
    close() {
      for (const r of rooms.slice()) r.close('server stopping');
    },
  };
}

module.exports = { readPlayer, pictureOf, ClosedRooms, tableService, NAME_MAX, ID_MAX };
