'use strict';
// The public rooms of one port: matchmaking by colour, and the reading of every
// client event before a room sees it.
const { send, reject } = require('./channel');
const { log } = require('./log');
const { readInt, readText, readOptionalText, isObject } = require('./payload');
const { createReplies } = require('./replies');
const { CAPTURE_CODE_TO_SEAT } = require('./board');
const { Room } = require('./room');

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

function createPublicService(entry, options) {
  const replies = createReplies(options);
  const rooms = [];
  const closed = [];
  let counter = 0;

  function onClosed(room) {
    const i = rooms.indexOf(room);
    if (i >= 0) rooms.splice(i, 1);
    closed.push(room);
    if (closed.length > CLOSED_KEPT) closed.shift();
  }

  function newRoom() {
    counter += 1;
    const room = new Room({ name: `${entry.port}-${counter}`, entry, options, replies, onClosed });
    rooms.push(room);
    log('room_created', { port: entry.port, room: room.name, size: entry.size, stake: entry.stake });
    return room;
  }

  // The seat of a socket that may speak for it in this room, or a reason why not.
  function seatFor(socket, payload) {
    const binding = socket.data.seat;
    if (!binding) return { why: 'the socket has no seat' };
    const roomName = readText(payload, 'roomName', ID_MAX);
    if (roomName === null) return { why: '"roomName" missing or not text' };
    if (roomName !== binding.room.name) return { why: `"roomName" is not the sender's room (${binding.room.name})` };
    const color = readInt(payload, 'color', 0, 3);
    if (color === null) return { why: '"color" is not a seat code 0..3' };
    if (color !== binding.seat.code) return { why: `"color" ${color} is not the sender's seat (${binding.seat.code})` };
    return { room: binding.room, seat: binding.seat };
  }

  // A room event: read its fields, then let the room judge it. Every refusal is logged.
  function roomEvent(event, read, act) {
    return (socket, payload) => {
      if (!isObject(payload)) return reject(socket, event, 'the payload is not an object', payload);
      const found = seatFor(socket, payload);
      if (found.why) return reject(socket, event, found.why, payload);
      const fields = read(payload);
      if (typeof fields === 'string') return reject(socket, event, fields, payload);
      const refusal = act(found.room, found.seat, fields);
      if (refusal) reject(socket, event, refusal, payload);
    };
  }

  const handlers = {
    joinrequest(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'joinrequest', 'the payload is not an object', payload);
      if (socket.data.seat) return reject(socket, 'joinrequest', 'the socket already has a seat', payload);
      if (payload.Pvtroomid !== undefined) return reject(socket, 'joinrequest', 'private rooms are not played on a public port', payload);
      const color = readInt(payload, 'color', 0, 3);
      if (color === null) return reject(socket, 'joinrequest', '"color" is not a seat code 0..3', payload);
      const name = readOptionalText(payload, 'name', NAME_MAX);
      if (name === null) return reject(socket, 'joinrequest', `"name" is not text of at most ${NAME_MAX} characters`, payload);
      const uniquedId = readOptionalText(payload, 'uniquedId', ID_MAX);
      if (uniquedId === null) return reject(socket, 'joinrequest', '"uniquedId" is not text', payload);
      const fbId = readOptionalText(payload, 'fbImg_id', ID_MAX);
      if (fbId === null) return reject(socket, 'joinrequest', '"fbImg_id" is not text', payload);
      let avatarId = readInt(payload, 'avatarid', 0, 9);
      if (avatarId === null) {
        // A bad picture number is no reason to keep someone from a game.
        reject(socket, 'joinrequest', '"avatarid" is not 0..9; the default picture is used', payload);
        avatarId = 0;
      }
      // Public rooms never refuse a colour: a taken one means another room.
      const room = rooms.find((r) => r.canSeat(color)) || newRoom();
      room.seat(socket, { color, name, uniquedId, fbId, avatarId, picture: pictureOf(avatarId) });
    },

    shuffledicetrigger: roomEvent('shuffledicetrigger', (p) => {
      const die = readInt(p, 'diceNumber', 1, 6);
      if (die === null) return '"diceNumber" is not 1..6';
      if (p.turn_change !== undefined && p.turn_change !== '0' && p.turn_change !== '1') return '"turn_change" is not "0" or "1"';
      return { die, noMove: p.turn_change === '1' };
    }, (room, seat, f) => room.roll(seat, f.die, f.noMove)),

    moving_coin: roomEvent('moving_coin', (p) => {
      const pawn = readInt(p, 'coin_no', 1, 4);
      if (pawn === null) return '"coin_no" is not a pawn 1..4';
      const current = readInt(p, 'current_position', 0, 56);
      const final = readInt(p, 'final_position', 0, 56);
      if (current === null || final === null) return 'the positions are not path indices 0..56';
      return { pawn, current, final };
    }, (room, seat, f) => room.move(seat, f.pawn, { current: f.current, final: f.final })),

    crossing: roomEvent('crossing', (p) => {
      const cut = readInt(p, 'cut_id', 0, 3);
      if (cut === null) return '"cut_id" is not a capture colour code 0..3';
      const pawn = readInt(p, 'coin_no', 0, 3);
      if (pawn === null) return '"coin_no" is not a pawn 0..3';
      return { victim: CAPTURE_CODE_TO_SEAT[cut], pawn };
    }, (room, seat, f) => room.capture(seat, f.victim, f.pawn)),

    turn_change: roomEvent('turn_change', () => ({}), (room, seat) => room.endTurn(seat)),

    Final_winner: roomEvent('Final_winner', () => ({}), (room, seat) => room.claimWin(seat)),

    PlayerLefted: roomEvent('PlayerLefted', () => ({}), (room, seat) => { room.leave(seat, 'PlayerLefted'); return null; }),

    // Noted in the log by the core; nothing waits on them.
    PlayerPaused: () => {},
    PlayerResumed: () => {},

    reconnect(socket, payload) {
      if (!isObject(payload)) return reject(socket, 'reconnect', 'the payload is not an object', payload);
      const roomName = readText(payload, 'roomName', ID_MAX);
      const color = readInt(payload, 'color', 0, 3);
      const uniquedId = readText(payload, 'uniquedId', ID_MAX);
      if (roomName === null || color === null || uniquedId === null) {
        return reject(socket, 'reconnect', 'needs "roomName", "color" 0..3 and "uniquedId" as text', payload);
      }
      const fail = (why) => {
        reject(socket, 'reconnect', why, payload);
        send(socket, 'Reconnectfailed');
      };
      const binding = socket.data.seat;
      if (binding && (binding.room.name !== roomName || binding.seat.code !== color)) return fail('the socket holds another seat');
      const room = rooms.find((r) => r.name === roomName);
      if (!room) return fail('no such room');
      const refusal = room.reconnect(socket, color, uniquedId);
      if (refusal) fail(refusal);
    },

    // Chat and gift echo come with their own change; named here so they are
    // logged as known events rather than strangers.
    chatdetails: () => {},
    giftdetails: () => {},
  };

  return {
    entry,
    handlers,
    disconnected(socket, reason) {
      const binding = socket.data.seat;
      if (!binding) return;
      const { room, seat } = binding;
      // The client closing its namespace is a decision to go; anything else may
      // be a network that comes back.
      if (reason === 'client namespace disconnect' || reason === 'server namespace disconnect') room.leave(seat, reason);
      else room.dropped(seat, reason);
    },
    state() {
      return [...rooms.map((r) => r.state()), ...closed.map((r) => r.state())];
    },
    rooms,
    close() {
      for (const r of rooms.slice()) r.close('server stopping');
    },
  };
}

module.exports = { createPublicService, pictureOf };
