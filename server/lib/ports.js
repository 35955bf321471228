'use strict';
// The game's address table: each port is one kind of table, so each kind can be
// served by its own process or machine.

const PUBLIC_2P = [
  { port: 10088, kind: 'public', size: 2, stake: 500 },
  { port: 10089, kind: 'public', size: 2, stake: 1000 },
  { port: 10090, kind: 'public', size: 2, stake: 2500 },
  { port: 10091, kind: 'public', size: 2, stake: 5000 },
];
const PUBLIC_4P = [
  { port: 10092, kind: 'public', size: 4, stake: 500 },
  { port: 10093, kind: 'public', size: 4, stake: 1000 },
  { port: 10094, kind: 'public', size: 4, stake: 2500 },
  { port: 10095, kind: 'public', size: 4, stake: 5000 },
];
// A friends room counts as four players for the pot.
const PRIVATE = [
  { port: 12058, kind: 'private', size: 4, stake: 500 },
  { port: 12059, kind: 'private', size: 4, stake: 1000 },
  { port: 12060, kind: 'private', size: 4, stake: 2500 },
  { port: 12061, kind: 'private', size: 4, stake: 5000 },
];
const FRIENDS = [{ port: 12062, kind: 'friends', size: 0, stake: 0 }];

const PORT_TABLE = Object.freeze([...PUBLIC_2P, ...PUBLIC_4P, ...PRIVATE, ...FRIENDS].map(Object.freeze));

// The control port sits just below the table so one offset moves everything together.
const CONTROL_PORT = 10087;

function entryFor(port) {
  return PORT_TABLE.find((e) => e.port === port);
}

module.exports = { PORT_TABLE, CONTROL_PORT, entryFor };
