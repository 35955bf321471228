'use strict';
// A friends table: found by the id its creator made, filled colour by colour
// by whoever has the id, and started by its creator once two or more sit there.
// From the start on it plays as any table.
const { send } = require('./channel');
const { Room } = require('./room');

class PrivateRoom extends Room {
  constructor(opts) {
    super(opts);
    this.roomId = opts.roomId;
    this.creator = null;
  }

  // The creator decides when the game starts, however many have come.
  get fillsWhenFull() { return false; }

  canSeat(code) {
    return this.phase === 'waiting' && !this.seats[code];
  }

  seat(socket, info) {
    const seat = super.seat(socket, info);
    if (!this.creator) this.creator = seat;
    return seat;
  }

  // The seat in the numbering the friends screens use and the id to show come
  // before the table, so the client has its layout when the seats arrive.
  announce(seat) {
    send(seat.socket, 'playerid', this.replies.privateSeat(seat.code));
    send(seat.socket, 'ok_joined', this.replies.okJoined(this.roomId));
    super.announce(seat);
  }

  // null when the countdown has begun, else why not.
  requestStart(seat) {
    if (seat !== this.creator) return 'only the creator of the room starts it';
    if (this.phase !== 'waiting') return 'the room has already been started';
    const present = this.playing().length;
    if (present < 2) return `a friends room needs two players to start (${present} now)`;
    this.log('start_asked', { color: seat.code, players: present });
    this.tellAll('start_timer_frndsMode', this.replies.friendsStart(this.seats.map(Boolean)));
    this.fill();
    return null;
  }

  leave(seat, why) {
    // Only the creator can start the room, so without them the others would
    // wait for ever: they are sent back instead.
    if (this.phase === 'waiting' && seat === this.creator && !seat.left) {
      this.unbind(seat);
      this.seats[seat.code] = null;
      this.log('left', { color: seat.code, why, phase: this.phase });
      this.tellAll('player_left', this.replies.playerLeft(seat.code));
      this.dissolve('Leave_Room', 'the creator left before the start');
      return;
    }
    super.leave(seat, why);
  }

  state() {
    return Object.assign(super.state(), {
      roomId: this.roomId,
      creator: this.creator ? this.creator.code : null,
    });
  }
}

module.exports = { PrivateRoom };
