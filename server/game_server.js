#!/usr/bin/env node
'use strict';
// The online game server: one socket.io server per port of the game's address
// table, at port + offset. Prints "LISTENING <offset>" once every port listens.
const { parseOptions, USAGE } = require('./lib/options');
const { startGameServer } = require('./lib/server');
const { log } = require('./lib/log');

async function main() {
  let options;
  try {
    options = parseOptions(process.argv.slice(2));
  } catch (err) {
    process.stderr.write(`game_server: ${err.message}\n${USAGE}`);
    process.exit(2);
  }
  if (options.help) {
    process.stdout.write(USAGE);
    return;
  }

  // A handler that throws must cost one event, never the rooms of everyone else.
  process.on('uncaughtException', (err) => log('error', { error: String(err && err.stack || err) }));
  process.on('unhandledRejection', (err) => log('error', { error: String(err && err.stack || err) }));

  let server;
  try {
    server = await startGameServer(options);
  } catch (err) {
    process.stderr.write(`game_server: cannot listen: ${err.message}\n`);
    process.exit(1);
  }
  log('started', {
    host: options.host,
    offset: server.offset,
    ports: options.ports,
    test: options.test,
  });
  process.stdout.write(`LISTENING ${server.offset}\n`);

  let stopping = false;
  const stop = async (why) => {
    if (stopping) return;
    stopping = true;
    log('stopping', { why });
    try { await server.close(); } finally { process.exit(0); }
  };
  process.on('SIGINT', () => stop('SIGINT'));
  process.on('SIGTERM', () => stop('SIGTERM'));
  if (options.test) {
    // Whoever started a test server owns its stdin; when it goes, so does the server.
    process.stdin.on('end', () => stop('stdin closed'));
    process.stdin.on('close', () => stop('stdin closed'));
    process.stdin.resume();
  }
}

main();
