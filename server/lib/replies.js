'use strict';
// The payloads the client reads. Fields under "reply" may be text or numbers
// (--numbers picks numbers); flat fields are always text, since the client
// drops anything that is not a scalar and lists must travel as text.
const { SEAT_WORDS, PRIVATE_SEAT_ID, listText } = require('./board');

// The markers the client looks for inside "avatardetails" leaves; a name that
// contained one would be read as another seat's field.
const DETAIL_MARKERS = SEAT_WORDS.flatMap((w) => [`${w}Name`, `${w}UID`, `${w}avatarid`]);

function createReplies({ numbers }) {
  const int = (n) => (numbers ? n : String(n));

  // Seats in the table's own order; `seats[code]` is null for a free seat.
  function table(room) {
    const reply = { room_id: room.name };
    const seats = room.seats;
    for (let c = 0; c < 4; c++) reply[`player${c}`] = int(seats[c] ? 1 : 0);
    reply.players_count = int(seats.filter(Boolean).length);
    for (let c = 0; c < 4; c++) reply[`player_id${c}`] = seats[c] ? seats[c].uniquedId : '';
    for (let c = 0; c < 4; c++) reply[`fb_id${c}`] = seats[c] ? seats[c].fbId : '';
    for (let c = 0; c < 4; c++) {
      if (!seats[c]) continue;
      reply[`player_name${c}`] = seats[c].name;
      reply[`player_avathar${c}`] = int(seats[c].picture);
    }
    return { reply };
  }

  // `rawNames` (seat code to name) is for test faults: those names go out as
  // given, markers and all.
  function avatarDetails(room, rawNames = {}) {
    const reply = {};
    room.seats.forEach((seat, c) => {
      if (!seat) return;
      const w = SEAT_WORDS[c];
      const name = Object.hasOwn(rawNames, c) ? rawNames[c] : scrub(seat.name);
      reply[w] = [`${w}Name:${name}`, `${w}UID:${scrub(seat.uniquedId)}`, `${w}avatarid${seat.picture}`];
    });
    return { reply };
  }

  function positions(record) {
    return {
      green: listText(record[1]),
      red: listText(record[0]),
      yellow: listText(record[2]),
      blue: listText(record[3]),
    };
  }

  return {
    table,
    avatarDetails,
    turnChanged: (turn, record) => Object.assign({ new_turn_id: String(turn) }, positions(record)),
    reconnected: (record) => positions(record),
    startNewGame: (giftId, turn) => ({ reply: { gift_id: int(giftId), turn_id: int(turn) } }),
    shuffleDice: (die) => ({ reply: { diceNumber: int(die) } }),
    movingCoin: (pawn, seat) => ({ reply: { coin_no: int(pawn), color: int(seat) } }),
    playerLeft: (seat) => ({ reply: { color: int(seat) } }),
    chat: (chatId, seat) => ({ reply: { chatid: int(chatId), playerid: int(seat) } }),
    gift: (giftId, giftto) => ({ reply: { giftid: int(giftId), giftto } }),
    // Friends rooms: flat fields, lists as list texts.
    privateSeat: (seat) => ({ playerid: String(PRIVATE_SEAT_ID[seat]) }),
    okJoined: (roomId) => ({ ok_joined: roomId }),
    roomChecked: (found, taken) => ({ foundRoom: found ? '1' : '0', ColorArray: listText(taken.map((t) => (t ? 1 : 0))) }),
    friendsStart: (present) => ({ ColorArray: listText(present.map((t) => (t ? 1 : 0))) }),
  };
}

function scrub(text) {
  let out = text;
  for (;;) {
    const before = out;
    for (const m of DETAIL_MARKERS) out = out.split(m).join('');
    if (out === before) return out;
  }
}

module.exports = { createReplies, scrub };
