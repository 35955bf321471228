'use strict';
// The events of a seated player, the same at a public and at a friends table:
// the game itself, leaving and coming back, chat and gifts. Every field is read
// and checked here before a room sees it; every refusal is logged.
const { send, reject } = require('./channel');
const { readInt, readText, isObject } = require('./payload');
const { CAPTURE_CODE_TO_SEAT, SEAT_WORDS } = require('./board');

const ID_MAX = 200;
const CHAT_IDS = [1, 18];
const GIFT_IDS = [1, 8];

// "giftto" is "<sender>to<receiver>" in colour words; by seat codes, or null.
function readDirection(text) {
  if (typeof text !== 'string') return null;
  for (let from = 0; from < 4; from++) {
    for (let to = 0; to < 4; to++) {
      if (from !== to && text === `${SEAT_WORDS[from]}to${SEAT_WORDS[to]}`) return { from, to };
    }
  }
  return null;
}

// `rooms` is the service's live room list (reconnect looks names up in it).
function createTableHandlers(rooms) {
  function boundSeat(socket, payload) {
    const binding = socket.data.seat;
    if (!binding) return { why: 'the socket has no seat' };
    const roomName = readText(payload, 'roomName', ID_MAX);
    if (roomName === null) return { why: '"roomName" missing or not text' };
    if (roomName !== binding.room.name) return { why: `"roomName" is not the sender's room (${binding.room.name})` };
    return { room: binding.room, seat: binding.seat };
  }

  // The seat of a socket that may speak for it in this room, or a reason why not.
  function seatFor(socket, payload) {
    const found = boundSeat(socket, payload);
    if (found.why) return found;
    const color = readInt(payload, 'color', 0, 3);
    if (color === null) return { why: '"color" is not a seat code 0..3' };
    if (color !== found.seat.code) return { why: `"color" ${color} is not the sender's seat (${found.seat.code})` };
    return found;
  }

  // A room event: read its fields, then let the room judge it.
  function roomEvent(event, read, act, find = seatFor) {
    return (socket, payload) => {
      if (!isObject(payload)) return reject(socket, event, 'the payload is not an object', payload);
      const found = find(socket, payload);
      if (found.why) return reject(socket, event, found.why, payload);
      const fields = read(payload, found.seat);
      if (typeof fields === 'string') return reject(socket, event, fields, payload);
      const refusal = act(found.room, found.seat, fields);
      if (refusal) reject(socket, event, refusal, payload);
    };
  }

  return {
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

    // The chat names its sender by "playerid" (a seat code), not by "color".
    chatdetails: roomEvent('chatdetails', (p, seat) => {
      const from = readInt(p, 'playerid', 0, 3);
      if (from === null) return '"playerid" is not a seat code 0..3';
      if (from !== seat.code) return `"playerid" ${from} is not the sender's seat (${seat.code})`;
      const chatId = readInt(p, 'chatid', CHAT_IDS[0], CHAT_IDS[1]);
      if (chatId === null) return `"chatid" is not ${CHAT_IDS[0]}..${CHAT_IDS[1]}`;
      return { chatId };
    }, (room, seat, f) => room.chat(seat, f.chatId), boundSeat),

    giftdetails: roomEvent('giftdetails', (p, seat) => {
      const direction = readDirection(p.giftto);
      if (!direction) return '"giftto" is not "<colour>to<another colour>"';
      if (direction.from !== seat.code) return `"giftto" does not start with the sender's colour (${SEAT_WORDS[seat.code]})`;
      const giftId = readInt(p, 'giftid', GIFT_IDS[0], GIFT_IDS[1]);
      if (giftId === null) return `"giftid" is not ${GIFT_IDS[0]}..${GIFT_IDS[1]}`;
      return { giftId, giftto: p.giftto };
    }, (room, seat, f) => room.gift(seat, f.giftId, f.giftto), boundSeat),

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
  };
}

// A dropped or closed socket of a seated player, on either kind of table.
function seatDisconnected(socket, reason) {
  const binding = socket.data.seat;
  if (!binding) return;
  const { room, seat } = binding;
  // The client closing its namespace is a decision to go; anything else may
  // be a network that comes back.
  if (reason === 'client namespace disconnect' || reason === 'server namespace disconnect') room.leave(seat, reason);
  else room.dropped(seat, reason);
}

module.exports = { createTableHandlers, seatDisconnected, readDirection, ID_MAX };
