'use strict';
// Scripted faults for test mode, posted to the control port as
// {"fault": NAME, "room": ROOM NAME, ...}; "color" names the seat a fault is
// about and "to" the one seat that hears it (else the whole table). Most of
// them send a client something
// a well-behaved server never would, so the client's handling of it can be
// tested; they go out through the room like any reply and change nothing in the
// server's own record. Each fault is one entry of the table below.
const { log } = require('./log');
const { SEAT_WORDS } = require('./board');

function findRoom(services, body) {
  if (!body || typeof body.room !== 'string') return { status: 400, error: '"room" (a room name) is needed' };
  for (const service of services) {
    const room = (service.rooms || []).find((r) => r.name === body.room);
    if (room) return { room };
  }
  return { status: 404, error: `no live room ${body.room}` };
}

// A seat code given as a number or as decimal text, or null.
function readColor(body, key = 'color') {
  const v = body[key];
  if (typeof v !== 'number' && !(typeof v === 'string' && /^\d$/.test(v))) return null;
  const color = Number(v);
  return Number.isInteger(color) && color >= 0 && color <= 3 ? color : null;
}

// The room and the seat named by "color".
function findSeat(services, body) {
  if (!body) return { status: 400, error: '"room" and "color" are needed' };
  const color = readColor(body);
  if (color === null) return { status: 400, error: '"color" must be a seat code 0..3' };
  const found = findRoom(services, body);
  if (found.error) return found;
  const seat = found.room.seats[color];
  if (!seat) return { status: 404, error: `nobody sits at ${color} in ${body.room}` };
  return { room: found.room, seat };
}

// Who hears a fault: the seat named by "to", or everyone at the table.
function audience(room, body) {
  if (body.to === undefined) return { seats: room.reachable() };
  const color = readColor(body, 'to');
  if (color === null) return { status: 400, error: '"to" must be a seat code 0..3 when given' };
  const seat = room.seats[color];
  if (!seat) return { status: 404, error: `nobody sits at ${color} in ${room.name}` };
  if (!seat.connected || !seat.socket) return { status: 409, error: `the seat at ${color} has no connection now` };
  return { seats: [seat] };
}

const started = (room) => room.phase === 'playing' || room.phase === 'finished';

// A fault that sends one event to the audience. `make` answers the payload, or
// [status, {error}] when the room is not in a state the fault makes sense in.
function sending(event, make) {
  return (services, body) => {
    const found = findRoom(services, body);
    if (found.error) return [found.status, { error: found.error }];
    const { room } = found;
    const who = audience(room, body);
    if (who.error) return [who.status, { error: who.error }];
    const made = make(room, body);
    if (Array.isArray(made)) return made;
    const name = typeof event === 'function' ? event(body) : event;
    room.tell(who.seats, name, made);
    return [200, { ok: true, event: name, sent: who.seats.length }];
  };
}

const notStarted = (room) => (started(room) ? [409, { error: `${room.name} has started` }] : null);
const mustHaveStarted = (room) => (started(room) ? null : [409, { error: `${room.name} has not started` }]);

// The four position lists of the record, one of them replaced by `values`.
function listsWith(room, body, values) {
  const word = body.list === undefined ? 'red' : body.list;
  if (!SEAT_WORDS.includes(word)) return [400, { error: '"list" must be a colour word' }];
  const lists = room.replies.reconnected(room.record);
  lists[word] = `[${values(room.record[SEAT_WORDS.indexOf(word)]).join(',')}]`;
  return lists;
}

// Position faults go out as the event the lists travel in: "Turn_changed" (the
// turn as it stands, so no turn passes) or "reconnected".
function positionsEvent(body) {
  return body.event === 'reconnected' ? 'reconnected' : 'Turn_changed';
}

function positionsFault(values) {
  return sending(positionsEvent, (room, body) => {
    if (body.event !== undefined && body.event !== 'Turn_changed' && body.event !== 'reconnected') {
      return [400, { error: '"event" is "Turn_changed" or "reconnected"' }];
    }
    const refusal = mustHaveStarted(room);
    if (refusal) return refusal;
    const lists = listsWith(room, body, values);
    if (Array.isArray(lists)) return lists;
    return positionsEvent(body) === 'Turn_changed' ? Object.assign({ new_turn_id: String(room.turn) }, lists) : lists;
  });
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

  // The last move relayed again to those who heard it, as a server that
  // retried a send would.
  duplicate_move(services, body) {
    const found = findRoom(services, body);
    if (found.error) return [found.status, { error: found.error }];
    const { room } = found;
    if (!room.lastMove) return [409, { error: `no move yet in ${room.name}` }];
    const mover = room.seats[room.lastMove.mover];
    const seats = room.reachable().filter((s) => s !== mover);
    room.tell(seats, 'moving_coin', room.replies.movingCoin(room.lastMove.pawn, room.lastMove.mover));
    return [200, { ok: true, event: 'moving_coin', sent: seats.length }];
  },

  // One position list ("list", default red) with three values instead of four.
  positions_three: positionsFault((pawns) => pawns.slice(0, 3)),

  // One position list with 99, a step no pawn can have, for its first pawn.
  positions_99: positionsFault((pawns) => [99, ...pawns.slice(1)]),

  // A roll that is not a number.
  dice_x: sending('shuffledice', () => ({ reply: { diceNumber: 'x' } })),

  // "all_left" while the room is still filling or counting down.
  all_left_early: sending('all_left', (room) => notStarted(room) || undefined),

  // The table reply that tells a full room to take the stake, once more.
  repeat_full_table: sending('new_player_joined', (room) => {
    if (room.kind === 'public' && room.phase === 'waiting') return [409, { error: `${room.name} is not full yet` }];
    return room.replies.table(room);
  }),

  // The table with the named seat's name and picture under keys that lack the
  // seat digit ("player_name", "player_avathar"); its flag still says taken.
  short_table: sending('new_player_joined', (room, body) => {
    const color = readColor(body);
    if (color === null || !room.seats[color]) return [400, { error: '"color" must name a taken seat' }];
    const table = room.replies.table(room);
    const r = table.reply;
    r.player_name = r[`player_name${color}`];
    r.player_avathar = r[`player_avathar${color}`];
    delete r[`player_name${color}`];
    delete r[`player_avathar${color}`];
    return table;
  }),

  // "avatardetails" leaves too short for the fixed places the client reads
  // from: each marker cut short, and each marker with nothing after it.
  short_details: sending('avatardetails', () => {
    const reply = {};
    for (const w of SEAT_WORDS) {
      reply[w] = [`${w}Nam`, `${w}Name`, `${w}UI`, `${w}UID`, `${w}avatarid`, `${w}avatarid9`];
    }
    reply.blue.push('blueNameX');
    return { reply };
  }),

  // The real "avatardetails" with the named seat's name as given (default
  // "blueNameX"), markers left in, as the scrubbing would never let through.
  raw_name: sending('avatardetails', (room, body) => {
    const color = readColor(body);
    if (color === null || !room.seats[color]) return [400, { error: '"color" must name a taken seat' }];
    const name = body.name === undefined ? 'blueNameX' : body.name;
    if (typeof name !== 'string') return [400, { error: '"name" must be text' }];
    return room.replies.avatarDetails(room, { [color]: name });
  }),

  // Ends a room before its start: everyone hears "event" ("Leave_Room" by
  // default, or "all_left") and the room closes.
  dissolve(services, body) {
    const found = findRoom(services, body);
    if (found.error) return [found.status, { error: found.error }];
    const event = body.event === undefined ? 'Leave_Room' : body.event;
    if (event !== 'Leave_Room' && event !== 'all_left') return [400, { error: '"event" is "Leave_Room" or "all_left"' }];
    const told = found.room.reachable().length;
    const refusal = found.room.dissolve(event, 'dissolved by a fault');
    if (refusal) return [409, { error: refusal }];
    return [200, { ok: true, event, sent: told }];
  },

  // A gift the client has no picture for ("giftid", default 9); it passes no
  // check on purpose. "giftto" defaults to the first two seats taken.
  bad_gift: sending('giftdetails', (room, body) => {
    const taken = room.taken().map((s) => s.code);
    let giftto = body.giftto;
    if (giftto === undefined) {
      if (taken.length < 2) return [409, { error: `${room.name} has fewer than two seats taken` }];
      giftto = `${SEAT_WORDS[taken[0]]}to${SEAT_WORDS[taken[1]]}`;
    }
    const giftid = body.giftid === undefined ? '9' : body.giftid;
    return { reply: { giftid, giftto } };
  }),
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
