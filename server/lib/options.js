'use strict';
const { PORT_TABLE } = require('./ports');

const DEFAULTS = Object.freeze({
  host: '127.0.0.1',
  offset: 0,
  autoOffset: false,
  ports: PORT_TABLE.map((e) => e.port),
  countdownMs: 10000,
  graceMs: 20000,
  turnSeconds: 0,
  pingIntervalMs: 5000,
  pingTimeoutMs: 5000,
  giftId: null,
  numbers: false,
  test: false,
});

function nonNegativeInt(name, text) {
  if (!/^\d+$/.test(String(text))) throw new Error(`${name} wants a whole number, got "${text}"`);
  return Number(text);
}

// Throws with a message meant for the operator; the entry point prints it and exits.
function parseOptions(argv) {
  const o = Object.assign({}, DEFAULTS, { ports: DEFAULTS.ports.slice() });
  const known = new Set(PORT_TABLE.map((e) => e.port));
  for (let i = 0; i < argv.length; i++) {
    let arg = argv[i];
    let value;
    const eq = arg.indexOf('=');
    if (arg.startsWith('--') && eq > 0) {
      value = arg.slice(eq + 1);
      arg = arg.slice(0, eq);
    }
    const next = () => {
      if (value !== undefined) return value;
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      return argv[++i];
    };
    switch (arg) {
      case '--host': o.host = next(); break;
      case '--offset': {
        const v = next();
        if (v === 'auto') { o.autoOffset = true; o.offset = 0; } else { o.autoOffset = false; o.offset = nonNegativeInt(arg, v); }
        break;
      }
      case '--ports': {
        const list = next().split(',').map((s) => s.trim()).filter(Boolean).map((s) => nonNegativeInt(arg, s));
        for (const p of list) if (!known.has(p)) throw new Error(`--ports: ${p} is not a port of the table`);
        if (!list.length) throw new Error('--ports needs at least one port');
        o.ports = [...new Set(list)];
        break;
      }
      case '--countdown-ms': o.countdownMs = nonNegativeInt(arg, next()); break;
      case '--grace-ms': o.graceMs = nonNegativeInt(arg, next()); break;
      case '--turn-seconds': o.turnSeconds = nonNegativeInt(arg, next()); break;
      case '--ping-interval-ms': o.pingIntervalMs = nonNegativeInt(arg, next()); break;
      case '--ping-timeout-ms': o.pingTimeoutMs = nonNegativeInt(arg, next()); break;
      case '--gift-id': {
        const g = nonNegativeInt(arg, next());
        if (g > 19) throw new Error('--gift-id is 0 (no gift) or a square 1..19');
        o.giftId = g;
        break;
      }
      case '--numbers': o.numbers = true; break;
      case '--test': o.test = true; break;
      case '--help': case '-h': o.help = true; break;
      default: throw new Error(`unknown option ${argv[i]}`);
    }
  }
  const highest = Math.max(...o.ports);
  if (!o.autoOffset && highest + o.offset > 65535) throw new Error(`--offset ${o.offset} puts port ${highest} past 65535`);
  return o;
}

const USAGE = `usage: node server/game_server.js [options]
  --host HOST             address to listen on (default 127.0.0.1; 0.0.0.0 for a local network)
  --offset N|auto         add N to every port; auto picks a free one (printed as LISTENING N)
  --ports LIST            serve only these ports of the table, comma separated
  --countdown-ms MS       wait between a full room and the start (default 10000)
  --grace-ms MS           how long a dropped player's seat is held in a started game (default 20000)
  --turn-seconds S        pass a turn not ended in S seconds (default: no turn timer)
  --ping-interval-ms MS   Engine.IO ping interval (default 5000)
  --ping-timeout-ms MS    Engine.IO ping timeout (default 5000)
  --gift-id N             board gift square for every game (default: drawn from 0..19)
  --numbers               integers under "reply" as JSON numbers instead of text
  --test                  exit when stdin closes; control port at 10087+offset; "echo" and "flood"
`;

module.exports = { parseOptions, DEFAULTS, USAGE };
