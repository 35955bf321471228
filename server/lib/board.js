'use strict';
// The server's own rules for where a pawn stands. Pure functions over path
// indices: -1 the yard, 0 the colour's start square, 1..50 further along the
// ring, 51..55 the home column, 56 home.

const SEAT_WORDS = Object.freeze(['red', 'green', 'yellow', 'blue']);
const YARD = -1;
const HOME = 56;
const HOME_COLUMN_FIRST = 51;
const RING_SIZE = 52;

// Ring square of each colour's path index 0, by seat code.
const START_SQUARE = Object.freeze([14, 1, 40, 27]);

// The four start squares and the four stars: the same eight ring squares for
// every colour, because the start squares lie 13 apart.
const SAFE_INDICES = Object.freeze(new Set([0, 8, 13, 21, 26, 34, 39, 47]));

// "crossing" names the victim by a numbering of its own.
const CAPTURE_CODE_TO_SEAT = Object.freeze([1, 0, 2, 3]);

// A friends room tells a player their seat by yet another numbering, by seat code.
const PRIVATE_SEAT_ID = Object.freeze([2, 1, 3, 4]);

function ringSquare(seat, index) {
  if (!Number.isInteger(index) || index < 0 || index >= HOME_COLUMN_FIRST) return null;
  return ((START_SQUARE[seat] - 1 + index) % RING_SIZE) + 1;
}

// Where a pawn goes with a roll, or why it cannot.
function applyRoll(from, die) {
  if (from === YARD) {
    return die === 6 ? { ok: true, to: 0 } : { ok: false, reason: 'a pawn leaves the yard only on a six' };
  }
  if (from === HOME) return { ok: false, reason: 'the pawn is already home' };
  const to = from + die;
  if (to > HOME) return { ok: false, reason: `the move would pass home (${from} + ${die})` };
  return { ok: true, to };
}

// Whether a pawn of `moverSeat` that landed on `landing` can have taken the
// victim's pawn standing on `victimIndex`.
function captureCheck(moverSeat, landing, victimSeat, victimIndex) {
  if (victimSeat === moverSeat) return { ok: false, reason: 'a colour cannot capture itself' };
  if (SAFE_INDICES.has(landing)) return { ok: false, reason: `landing index ${landing} is a safe square` };
  const moverSquare = ringSquare(moverSeat, landing);
  if (moverSquare === null) return { ok: false, reason: `landing index ${landing} is not on the ring` };
  const victimSquare = ringSquare(victimSeat, victimIndex);
  if (victimSquare === null) return { ok: false, reason: `the victim at ${victimIndex} is not on the ring` };
  if (victimSquare !== moverSquare) {
    return { ok: false, reason: `the victim is on ring square ${victimSquare}, the mover landed on ${moverSquare}` };
  }
  return { ok: true };
}

function isFinished(pawns) {
  return pawns.every((p) => p === HOME);
}

function newRecord() {
  return [0, 1, 2, 3].map(() => [YARD, YARD, YARD, YARD]);
}

// The list encoding the client parses: one text "[a,b,c,d]".
function listText(values) {
  return `[${values.join(',')}]`;
}

module.exports = {
  SEAT_WORDS,
  YARD,
  HOME,
  START_SQUARE,
  SAFE_INDICES,
  CAPTURE_CODE_TO_SEAT,
  PRIVATE_SEAT_ID,
  ringSquare,
  applyRoll,
  captureCheck,
  isFinished,
  newRecord,
  listText,
};
