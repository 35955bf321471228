'use strict';
// A player that plays a whole game the way the game's client does, written
// from the protocol alone: it rolls a seeded die, keeps its own board of every
// pawn, replays the others' relayed moves on it, and ends its turns as the
// client does. It never reads the server's record; it only compares the lists
// the server sends with its own board, so a server that drifts is caught.
const { io } = require('socket.io-client');

const YARD = -1;
const HOME = 56;
const LAST_RING_INDEX = 50;
// Ring square (1..52) of each colour's path index 0, by seat code.
const START_SQUARE = [14, 1, 40, 27];
// The start squares and the stars: path indices where nobody is captured.
const SAFE = new Set([0, 8, 13, 21, 26, 34, 39, 47]);
// "crossing" names the captured colour as green 0, red 1, yellow 2, blue 3.
const CAPTURE_CODE = [1, 0, 2, 3];
const WORDS = ['red', 'green', 'yellow', 'blue'];

function ringSquare(seat, index) {
  if (index < 0 || index > LAST_RING_INDEX) return null;
  return ((START_SQUARE[seat] - 1 + index) % 52) + 1;
}

// A small seeded generator, so a game can be played again exactly.
function seededRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The list encoding of the protocol: pieces between ",", "[" and "]" that are integers.
function parseList(text) {
  return String(text).split(/[,[\]]/).map((p) => p.trim()).filter((p) => /^-?\d+$/.test(p)).map(Number);
}

function connectTo(url) {
  return io(url, { path: '/socket.io/', transports: ['websocket'], reconnection: false, forceNew: true });
}

class TablePlayer {
  // `hooks.rolled(player)` runs as a roll is sent, `hooks.heard(player, mover)`
  // as another's roll arrives (the load run times the relay with them).
  constructor({ socket, color, seed = color + 1, name, uniquedId, thinkMs = 0, maxTurns = 5000, hooks = {} }) {
    this.socket = socket;
    this.color = color;
    this.name = name || `Auto${color}`;
    this.uniquedId = uniquedId || `auto-${color}-${seed}`;
    this.random = seededRandom(seed);
    this.thinkMs = thinkMs;
    this.maxTurns = maxTurns;
    this.hooks = hooks;
    this.roomName = '';
    this.board = [0, 1, 2, 3].map(() => [YARD, YARD, YARD, YARD]);
    this.turn = null;
    this.heardDie = null;
    this.over = false;
    this.turnChanges = 0;
    this.rolls = 0;
    this.mismatches = [];
    this.events = [];
    this.done = new Promise((resolve, reject) => { this.finish = resolve; this.fail = reject; });
    this.connected = new Promise((resolve) => socket.once('connected', resolve));
    this.listen();
  }

  emit(event, payload) {
    this.events.push(['out', event]);
    this.socket.emit(event, payload);
  }

  later(fn) {
    if (this.thinkMs > 0) setTimeout(fn, this.thinkMs);
    else fn();
  }

  listen() {
    const on = (event, fn) => this.socket.on(event, (payload) => {
      this.events.push(['in', event]);
      try { fn(payload || {}); } catch (err) { this.fail(err); }
    });
    const seated = (p) => { this.roomName = String(p.reply.room_id); };
    on('joined_game', seated);
    on('new_player_joined', seated);
    on('start_new_game', (p) => this.turnTo(Number(p.reply.turn_id)));
    on('Turn_changed', (p) => {
      this.turnChanges += 1;
      if (this.turnChanges > this.maxTurns) return this.fail(new Error(`no end after ${this.maxTurns} turns`));
      WORDS.forEach((w, seat) => {
        const server = parseList(p[w]);
        if (server.join() !== this.board[seat].join()) {
          this.mismatches.push({ change: this.turnChanges, colour: w, server, mine: this.board[seat].slice() });
        }
      });
      // Once the boards differ the game can stall (each side waiting for
      // something the other will never send), so a drift ends the game here.
      if (this.mismatches.length) return this.fail(new Error(`seat ${this.color}: the boards differ: ${JSON.stringify(this.mismatches[0])}`));
      this.turnTo(Number(p.new_turn_id));
    });
    on('shuffledice', (p) => {
      this.heardDie = Number(p.reply.diceNumber);
      if (this.hooks.heard) this.hooks.heard(this, this.turn);
    });
    on('moving_coin', (p) => this.replay(Number(p.reply.color), Number(p.reply.coin_no) - 1));
    on('all_left', () => this.end({ winner: this.color, how: 'all_left' }));
    on('not present', () => this.fail(new Error('the room is not present')));
    on('ColorAlreadychosen', () => this.fail(new Error('the colour is taken')));
  }

  // --- joining ------------------------------------------------------------------

  own() {
    return { name: this.name, uniquedId: this.uniquedId, color: String(this.color), avatarid: String(this.color + 1), fbImg_id: '' };
  }

  async joinPublic() {
    await this.connected;
    const o = this.own();
    this.emit('joinrequest', { avatarid: o.avatarid, name: o.name, uniquedId: o.uniquedId, color: o.color, fbImg_id: o.fbImg_id });
    await this.seated();
  }

  async createRoom(roomId) {
    await this.connected;
    const o = this.own();
    this.emit('createdRoomid', { Pvtroomid: roomId, name: o.name, uniquedId: o.uniquedId, color: o.color, avatarid: o.avatarid, fbImg_id: o.fbImg_id });
    await this.seated();
  }

  async joinRoom(roomId) {
    await this.connected;
    const o = this.own();
    this.emit('joinrequest', { Pvtroomid: roomId, uniquedId: o.uniquedId, color: o.color, name: o.name, avatarid: o.avatarid, fbImg_id: o.fbImg_id });
    await this.seated();
  }

  askStart() {
    this.emit('roomcreatedaskedtostart', { roomno: '' });
  }

  seated() {
    if (this.roomName) return Promise.resolve();
    return new Promise((resolve) => this.socket.once('joined_game', () => resolve()));
  }

  // --- playing ------------------------------------------------------------------

  turnTo(seat) {
    this.turn = seat;
    this.heardDie = null;
    if (seat === this.color && !this.over) this.later(() => this.roll());
  }

  legal(seat, die) {
    return [0, 1, 2, 3].filter((k) => {
      const at = this.board[seat][k];
      if (at === YARD) return die === 6;
      return at + die <= HOME;
    });
  }

  // A capture first, then a pawn home, then out of the yard, else the pawn
  // furthest along: a plain strategy that ends games in a few hundred turns.
  choose(die, legal) {
    const score = (k) => {
      const at = this.board[this.color][k];
      const to = at === YARD ? 0 : at + die;
      if (this.victims(this.color, to).length) return 1000;
      if (to === HOME) return 900;
      if (at === YARD) return 800;
      return to;
    };
    return legal.reduce((best, k) => (score(k) > score(best) ? k : best));
  }

  roll() {
    if (this.over) return;
    const die = 1 + Math.floor(this.random() * 6);
    const legal = this.legal(this.color, die);
    this.rolls += 1;
    if (this.hooks.rolled) this.hooks.rolled(this);
    this.emit('shuffledicetrigger', { diceNumber: String(die), roomName: this.roomName, color: String(this.color), turn_change: legal.length ? '0' : '1' });
    // Without a move the server passes the turn by itself.
    if (!legal.length) return;
    this.later(() => this.move(die, this.choose(die, legal)));
  }

  move(die, pawn) {
    if (this.over) return;
    const from = this.board[this.color][pawn];
    const to = from === YARD ? 0 : from + die;
    this.emit('moving_coin', {
      roomName: this.roomName, coin_no: String(pawn + 1),
      current_position: String(from === YARD ? 0 : from), final_position: String(to), color: String(this.color),
    });
    this.board[this.color][pawn] = to;
    const taken = this.capture(this.color, to);
    for (const [seat, k] of taken) {
      this.emit('crossing', { roomName: this.roomName, cut_id: String(CAPTURE_CODE[seat]), coin_no: String(k), color: String(this.color) });
    }
    if (this.finished(this.color)) {
      // The mover's client reports the win once for each time its pawn settles.
      this.claimWin();
      this.claimWin();
      return this.end({ winner: this.color, how: 'home' });
    }
    if (die === 6 || taken.length || to === HOME) return this.later(() => this.roll());
    this.emit('turn_change', {
      isDiceNumSix: 'False', roomName: this.roomName, color: String(this.color), number: '0', ld_number: String(die), win: 'False', cut: 'False',
    });
  }

  // Another player's move, made on this board as the client replays it.
  replay(seat, pawn) {
    const die = this.heardDie;
    if (die === null) return this.fail(new Error(`a move of ${WORDS[seat]} without a roll`));
    const from = this.board[seat][pawn];
    this.board[seat][pawn] = from === YARD ? 0 : from + die;
    this.capture(seat, this.board[seat][pawn]);
    if (this.finished(seat)) {
      this.claimWin();
      this.end({ winner: seat, how: 'home' });
    }
  }

  victims(seat, landing) {
    if (SAFE.has(landing)) return [];
    const square = ringSquare(seat, landing);
    if (square === null) return [];
    const found = [];
    for (let other = 0; other < 4; other++) {
      if (other === seat) continue;
      this.board[other].forEach((at, k) => { if (ringSquare(other, at) === square) found.push([other, k]); });
    }
    return found;
  }

  capture(seat, landing) {
    const taken = this.victims(seat, landing);
    for (const [other, k] of taken) this.board[other][k] = YARD;
    return taken;
  }

  finished(seat) {
    return this.board[seat].every((at) => at === HOME);
  }

  claimWin() {
    this.emit('Final_winner', { roomName: this.roomName, color: String(this.color) });
  }

  end(result) {
    if (this.over) return;
    this.over = true;
    this.finish(Object.assign({ room: this.roomName, turnChanges: this.turnChanges, rolls: this.rolls }, result));
  }
}

module.exports = { TablePlayer, connectTo, parseList, seededRandom };
