'use strict';
// One table: its seats, the server's record of every pawn, and the turn. A
// public table as it is; a friends table (private_room.js) changes how it fills.
// Clients drive the game with their events; the room decides what each event
// may change and who hears of it.
const { send } = require('./channel');
const { log } = require('./log');
const board = require('./board');

const { SEAT_WORDS, YARD, HOME } = board;

// Within a turn: waiting for a roll, for the move of that roll, or (after a move
// that earns nothing more) for the mover's "turn_change".
const STAGE_ROLL = 'roll';
const STAGE_MOVE = 'move';
const STAGE_AFTER_MOVE = 'after-move';

class Room {
  constructor({ name, entry, options, replies, onClosed }) {
    this.kind = entry.kind;
    this.name = name;
    this.port = entry.port;
    this.size = entry.size;
    this.stake = entry.stake;
    this.options = options;
    this.replies = replies;
    this.onClosed = onClosed;
    this.seats = [null, null, null, null];
    this.phase = 'waiting';
    this.record = board.newRecord();
    this.turn = null;
    this.firstTurn = null;
    this.giftId = null;
    this.winner = null;
    this.finishedBy = null;
    this.allLeftPending = false;
    this.turnState = null;
    this.countdownTimer = null;
    this.turnTimer = null;
    this.lastMove = null;
  }

  log(kind, fields) {
    log(kind, Object.assign({ port: this.port, room: this.name }, fields));
  }

  // --- who is at the table ---------------------------------------------------

  taken() { return this.seats.filter(Boolean); }
  playing() { return this.taken().filter((s) => !s.left); }
  reachable() { return this.playing().filter((s) => s.connected && s.socket); }

  tell(seats, event, payload) {
    for (const s of seats) send(s.socket, event, payload);
  }

  tellAll(event, payload) { this.tell(this.reachable(), event, payload); }

  tellOthers(except, event, payload) { this.tell(this.reachable().filter((s) => s !== except), event, payload); }

  canSeat(code) {
    return this.phase === 'waiting' && !this.seats[code] && this.taken().length < this.size;
  }

  seat(socket, info) {
    const seat = Object.assign({ code: info.color, socket, connected: true, left: false, heldTimer: null }, info);
    this.seats[seat.code] = seat;
    socket.data.seat = { room: this, seat };
    this.log('seated', { color: seat.code, name: seat.name, uniquedId: seat.uniquedId });
    this.announce(seat);
    if (this.fillsWhenFull && this.taken().length === this.size) this.fill();
    return seat;
  }

  // The whole table to everyone: the newcomer's own reply, the others' news.
  announce(seat) {
    const table = this.replies.table(this);
    send(seat.socket, 'joined_game', table);
    this.tellOthers(seat, 'new_player_joined', table);
    this.tellAll('avatardetails', this.replies.avatarDetails(this));
  }

  // A public table starts by itself once every seat is taken.
  get fillsWhenFull() { return true; }

  fill() {
    this.phase = 'countdown';
    // A two-player room (or a friends room not filled) uses only some of the
    // four colours; the clients must drop the rest.
    for (let c = 0; c < 4; c++) if (!this.seats[c]) this.tellAll(`presenceof${SEAT_WORDS[c]}`);
    this.log('full', { countdownMs: this.options.countdownMs });
    this.countdownTimer = setTimeout(() => this.start(), this.options.countdownMs);
  }

  start() {
    this.countdownTimer = null;
    if (this.phase !== 'countdown') return;
    const present = this.playing();
    if (!present.length) return this.close('everyone left during the countdown');
    this.phase = 'playing';
    this.giftId = this.options.giftId !== null ? this.options.giftId : Math.floor(Math.random() * 20);
    this.firstTurn = present[0].code;
    this.turn = this.firstTurn;
    this.log('started', { giftId: this.giftId, turn: this.turn });
    for (const s of this.reachable()) {
      send(s.socket, 'start_new_game', this.replies.startNewGame(this.giftId, this.turn));
      send(s.socket, 'TimerReset');
    }
    if (present.length === 1) return this.lastOneStanding(present[0]);
    this.beginTurn();
  }

  // --- turns ----------------------------------------------------------------

  beginTurn() {
    this.turnState = { stage: STAGE_ROLL, die: null, rolled: false, landing: null, refusedMove: false };
    this.armTurnTimer();
  }

  armTurnTimer() {
    clearTimeout(this.turnTimer);
    this.turnTimer = null;
    if (!this.options.turnSeconds || this.phase !== 'playing') return;
    const turn = this.turn;
    this.turnTimer = setTimeout(() => {
      this.turnTimer = null;
      if (this.phase !== 'playing' || this.turn !== turn) return;
      this.log('turn_timeout', { color: turn, seconds: this.options.turnSeconds });
      this.passTurn('time ran out');
    }, this.options.turnSeconds * 1000);
  }

  nextTurn(from) {
    for (let step = 1; step <= 4; step++) {
      const code = (from + step) % 4;
      const s = this.seats[code];
      if (s && !s.left) return code;
    }
    return null;
  }

  passTurn(why) {
    const next = this.nextTurn(this.turn);
    if (next === null) return;
    this.log('turn', { from: this.turn, to: next, why });
    this.turn = next;
    this.beginTurn();
    this.tellAll('Turn_changed', this.replies.turnChanged(this.turn, this.record));
    this.tellAll('TimerReset');
  }

  // Every game event goes through here first: null when it may act, else why not.
  refuseGameEvent(seat) {
    if (this.phase === 'finished') return 'the game is over';
    if (this.phase !== 'playing') return 'the game has not started';
    if (seat.left) return 'the seat has left';
    if (seat.code !== this.turn) return `not on turn (the turn is ${this.turn})`;
    return null;
  }

  roll(seat, die, noMove) {
    const refusal = this.refuseGameEvent(seat);
    if (refusal) return refusal;
    const { stage, die: pending, refusedMove } = this.turnState;
    // After a refused move of a six the client believes it earned another roll.
    const rollAgain = stage === STAGE_MOVE && refusedMove && pending === 6;
    if (stage !== STAGE_ROLL && !rollAgain) return `a roll while waiting for ${stage === STAGE_MOVE ? 'a move' : '"turn_change"'}`;
    this.turnState.rolled = true;
    this.turnState.landing = null;
    this.turnState.refusedMove = false;
    this.tellOthers(seat, 'shuffledice', this.replies.shuffleDice(die));
    if (noMove) {
      this.passTurn('no pawn could move');
    } else {
      this.turnState.stage = STAGE_MOVE;
      this.turnState.die = die;
    }
    return null;
  }

  move(seat, pawn, claimed) {
    const refusal = this.refuseGameEvent(seat);
    if (refusal) return refusal;
    if (this.turnState.stage !== STAGE_MOVE) return 'a move without a roll to use';
    const die = this.turnState.die;
    const from = this.record[seat.code][pawn - 1];
    const result = board.applyRoll(from, die);
    if (!result.ok) {
      this.turnState.refusedMove = true;
      return result.reason;
    }
    const to = result.to;
    this.record[seat.code][pawn - 1] = to;
    const expectedFrom = from === YARD ? 0 : from;
    const expectedTo = from === YARD ? 0 : to;
    if (claimed.current !== expectedFrom || claimed.final !== expectedTo) {
      // The record stands; the difference is worth seeing when boards drift.
      this.log('positions_differ', { color: seat.code, pawn, record: [from, to], client: [claimed.current, claimed.final] });
    }
    this.log('moved', { color: seat.code, pawn, from, to, die });
    this.lastMove = { pawn, mover: seat.code };
    this.tellOthers(seat, 'moving_coin', this.replies.movingCoin(pawn, seat.code));
    this.turnState.landing = { pawn, index: to };
    this.turnState.die = null;
    this.turnState.stage = die === 6 || to === HOME ? STAGE_ROLL : STAGE_AFTER_MOVE;
    return null;
  }

  capture(seat, victimSeat, victimPawn) {
    const refusal = this.refuseGameEvent(seat);
    if (refusal) return refusal;
    const landing = this.turnState.landing;
    if (!landing) return 'no move since the last roll';
    const victimIndex = this.record[victimSeat][victimPawn];
    const check = board.captureCheck(seat.code, landing.index, victimSeat, victimIndex);
    if (!check.ok) return check.reason;
    this.record[victimSeat][victimPawn] = YARD;
    this.log('captured', { color: seat.code, victim: victimSeat, pawn: victimPawn + 1, at: victimIndex });
    // A capture earns another roll.
    this.turnState.stage = STAGE_ROLL;
    return null;
  }

  endTurn(seat) {
    const refusal = this.refuseGameEvent(seat);
    if (refusal) return refusal;
    const { stage, rolled } = this.turnState;
    // A client whose move was refused believes it moved; letting it end the turn
    // keeps the game going, and the next "Turn_changed" shows it the record.
    if (stage === STAGE_MOVE && !this.turnState.refusedMove) return 'the roll has not been moved';
    if (stage === STAGE_ROLL && !rolled) return 'no roll yet in this turn';
    this.passTurn('turn_change');
    return null;
  }

  claimWin(seat) {
    if (this.phase === 'finished') return 'the game is already over';
    if (this.phase !== 'playing') return 'the game has not started';
    if (seat.left) return 'the seat has left';
    const winner = this.record.findIndex((pawns, code) => this.seats[code] && board.isFinished(pawns));
    if (winner < 0) return 'no colour has all four pawns home in the record';
    this.finish(winner, 'Final_winner');
    return null;
  }

  finish(winner, how) {
    this.phase = 'finished';
    this.winner = winner;
    this.finishedBy = how;
    clearTimeout(this.turnTimer);
    this.turnTimer = null;
    this.log('finished', { winner, how });
    this.closeIfDeserted();
  }

  lastOneStanding(seat) {
    this.finish(seat.code, 'all_left');
    if (seat.connected && seat.socket) send(seat.socket, 'all_left');
    else this.allLeftPending = true;
  }

  // --- chat and gifts -----------------------------------------------------------

  // Everyone at the table hears it, the sender too: a client shows its own
  // bubble or gift flight only from this echo.
  chat(seat, chatId) {
    if (this.phase === 'closed') return 'the room is closed';
    this.tellAll('chatdetails', this.replies.chat(chatId, seat.code));
    return null;
  }

  gift(seat, giftId, giftto) {
    if (this.phase === 'closed') return 'the room is closed';
    this.tellAll('giftdetails', this.replies.gift(giftId, giftto));
    return null;
  }

  // --- leaving and coming back ------------------------------------------------

  leave(seat, why) {
    if (seat.left || this.phase === 'closed') return;
    clearTimeout(seat.heldTimer);
    seat.heldTimer = null;
    this.unbind(seat);
    this.log('left', { color: seat.code, why, phase: this.phase });

    if (this.phase === 'waiting') {
      // Nothing has been promised yet: the seat is free for the next arrival, so
      // the colour is not declared absent.
      this.seats[seat.code] = null;
      this.tellAll('player_left', this.replies.playerLeft(seat.code));
      if (!this.taken().length) this.close('empty before it filled');
      return;
    }

    seat.left = true;
    if (this.phase === 'finished') return this.closeIfDeserted();

    this.tellAll('player_left', this.replies.playerLeft(seat.code));
    this.tellAll(`presenceof${SEAT_WORDS[seat.code]}`);
    // During the countdown the start goes ahead with whoever stays.
    if (this.phase !== 'playing') return;

    const rest = this.playing();
    if (rest.length === 0) return this.close('everyone left');
    if (rest.length === 1) return this.lastOneStanding(rest[0]);
    if (seat.code === this.turn) this.passTurn('the player on turn left');
  }

  // A dropped transport in a running game keeps the seat for a while; anywhere
  // else it is a leave.
  dropped(seat, reason) {
    if (seat.left) return;
    if (this.phase === 'finished') {
      this.unbind(seat);
      return this.closeIfDeserted();
    }
    if (this.phase !== 'playing') return this.leave(seat, reason);
    this.unbind(seat);
    this.log('held', { color: seat.code, reason, graceMs: this.options.graceMs });
    seat.heldTimer = setTimeout(() => {
      seat.heldTimer = null;
      this.leave(seat, 'did not come back in time');
    }, this.options.graceMs);
  }

  unbind(seat) {
    if (seat.socket && seat.socket.data.seat && seat.socket.data.seat.seat === seat) seat.socket.data.seat = null;
    seat.socket = null;
    seat.connected = false;
  }

  // null when taken back, else why not.
  reconnect(socket, code, uniquedId) {
    const seat = this.seats[code];
    if (!seat) return 'no player at that colour';
    if (seat.uniquedId !== uniquedId) return 'the device id does not match the seat';
    if (seat.left) return 'the seat has left';
    if (this.phase === 'finished' && !this.allLeftPending) return 'the game is over';
    if (this.phase !== 'playing' && this.phase !== 'finished') return 'the game has not started';

    clearTimeout(seat.heldTimer);
    seat.heldTimer = null;
    const previous = seat.socket;
    if (previous && previous !== socket) {
      this.unbind(seat);
      // One socket drives a seat; the one left behind must not act for it.
      previous.disconnect(true);
    }
    seat.socket = socket;
    seat.connected = true;
    socket.data.seat = { room: this, seat };
    this.log('reconnected', { color: code });

    send(socket, 'reconnected', this.replies.reconnected(this.record));
    if (this.allLeftPending) {
      this.allLeftPending = false;
      send(socket, 'all_left');
      return null;
    }
    send(socket, 'Turn_changed', this.replies.turnChanged(this.turn, this.record));
    send(socket, 'TimerReset');
    if (this.turn === code) {
      this.log('turn_restarted', { color: code });
      this.beginTurn();
    }
    return null;
  }

  // --- lifetime -----------------------------------------------------------------

  // Ends a room that has not started: everyone still at the table hears `event`
  // (the client's way back to the lobby) and nobody is seated any more.
  dissolve(event, why) {
    if (this.phase !== 'waiting' && this.phase !== 'countdown') return `the room is ${this.phase}`;
    this.log('dissolved', { event, why });
    this.tellAll(event);
    this.close(why);
    return null;
  }

  closeIfDeserted() {
    if (!this.reachable().length && !this.taken().some((s) => s.heldTimer)) this.close('nobody left at the table');
  }

  close(why) {
    if (this.phase === 'closed') return;
    this.closedPhase = this.phase;
    this.phase = 'closed';
    clearTimeout(this.countdownTimer);
    clearTimeout(this.turnTimer);
    for (const s of this.taken()) {
      clearTimeout(s.heldTimer);
      s.heldTimer = null;
      this.unbind(s);
    }
    this.log('closed', { why });
    this.onClosed(this);
  }

  state() {
    return {
      port: this.port,
      kind: this.kind,
      name: this.name,
      size: this.size,
      stake: this.stake,
      pot: this.stake * this.size,
      phase: this.phase,
      started: this.phase === 'playing' || this.phase === 'finished' || (this.phase === 'closed' && ['playing', 'finished'].includes(this.closedPhase)),
      finished: this.phase === 'finished' || (this.phase === 'closed' && this.closedPhase === 'finished'),
      turn: this.turn,
      firstTurn: this.firstTurn,
      stage: this.turnState ? this.turnState.stage : null,
      giftId: this.giftId,
      winner: this.winner,
      seats: this.seats.map((s, code) => (s ? {
        color: code,
        colour: SEAT_WORDS[code],
        name: s.name,
        uniquedId: s.uniquedId,
        avatarid: s.avatarId,
        connected: s.connected,
        held: Boolean(s.heldTimer),
        left: s.left,
      } : null)).filter(Boolean),
      pawns: Object.fromEntries(SEAT_WORDS.map((w, code) => [w, this.record[code].slice()])),
    };
  }
}

module.exports = { Room };
