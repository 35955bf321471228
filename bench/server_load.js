#!/usr/bin/env node
'use strict';
// The game server under many games at once: one server process, and two
// socket.io-client players per game (the protocol-written players of the
// server's tests) playing public two-player games to their end. The players
// run on four threads, one per two-player port, so that the clients' own work
// weighs little on what is measured.
//
//   node bench/server_load.js [--games 200] [--countdown-ms 300] [--think-ms 50]
//
// --think-ms is each player's pause before a roll and before a move (0: as
// fast as the machine allows). Prints the server's CPU time and peak memory
// over the run, and the relay latency: from a roll sent by one player to
// "shuffledice" at the other. Linux only (the server's figures come from /proc).
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { Worker, isMainThread, parentPort, workerData } = require('node:worker_threads');

const SERVER = path.join(__dirname, '..', 'server');
const { TablePlayer, connectTo } = require(path.join(SERVER, 'testing', 'table_player'));

const TWO_PLAYER_PORTS = [10088, 10089, 10090, 10091];
// Their stakes, and the balance every player starts from.
const STAKES = [500, 1000, 2500, 5000];
const LOAD_BALANCE = 10000;
const DEADLINE_MS = 10 * 60 * 1000;

function options(argv) {
  const o = { games: 200, countdownMs: 300, thinkMs: 50 };
  for (let i = 0; i < argv.length; i++) {
    const value = Number(argv[i + 1]);
    if (!Number.isInteger(value) || value < 0) throw new Error(`${argv[i]} wants a whole number`);
    if (argv[i] === '--games') o.games = value;
    else if (argv[i] === '--countdown-ms') o.countdownMs = value;
    else if (argv[i] === '--think-ms') o.thinkMs = value;
    else throw new Error(`unknown option ${argv[i]}`);
    i++;
  }
  if (o.games < 1) throw new Error('--games wants at least 1');
  return o;
}

let clockTicks = null;

// CPU seconds (user + system) of a process so far.
function cpuSeconds(pid) {
  if (clockTicks === null) clockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100;
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / clockTicks;
}

// Resident memory now and at its peak, in MiB.
function memory(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  const kib = (key) => Number((new RegExp(`^${key}:\\s+(\\d+) kB`, 'm').exec(status) || [0, 0])[1]);
  return { rss: kib('VmRSS') / 1024, peak: kib('VmHWM') / 1024 };
}

// The server logs every event; its log goes to a file, as an operator's would,
// so reading it never holds the server up.
async function startServer(countdownMs) {
  const logPath = path.join(os.tmpdir(), `server_load-${process.pid}.log`);
  const log = fs.openSync(logPath, 'w');
  const child = spawn(process.execPath, [path.join(SERVER, 'game_server.js'), '--test', '--offset', 'auto', '--countdown-ms', String(countdownMs)], {
    stdio: ['pipe', log, 'inherit'],
  });
  fs.closeSync(log);
  let exited = null;
  child.on('exit', (code) => { exited = code; });
  for (const until = Date.now() + 10000; Date.now() < until;) {
    if (exited !== null) throw new Error(`the server exited with ${exited}`);
    const m = /^LISTENING (\d+)$/m.exec(fs.readFileSync(logPath, 'utf8').slice(0, 1 << 16));
    if (m) return { child, logPath, offset: Number(m[1]) };
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error('the server did not listen');
}

// Lines of the server's log, and how many of them end a game.
function readLog(logPath) {
  const text = fs.readFileSync(logPath, 'utf8');
  return { lines: text.split('\n').length - 1, finished: text.split('"kind":"finished"').length - 1 };
}

function getJson(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { text += c; });
      res.on('end', () => resolve(JSON.parse(text)));
    }).on('error', reject);
  });
}

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// One thread's share: the games of one port. Both players of a game are on
// the same thread, so a roll's send and its arrival are timed on one clock.
async function playPort({ url, games, firstSeed, thinkMs, stake }) {
  const pending = new Map();
  const latencies = [];
  const hooks = {
    rolled(p) {
      const key = `${p.roomName}/${p.color}`;
      if (!pending.has(key)) pending.set(key, []);
      pending.get(key).push(performance.now());
    },
    heard(p, mover) {
      const queue = pending.get(`${p.roomName}/${mover}`);
      if (queue && queue.length) latencies.push(performance.now() - queue.shift());
    },
  };
  // Every game is red against yellow, so however the joins interleave the
  // port's rooms pair up exactly.
  const players = [];
  for (let g = 0; g < games; g++) {
    for (const color of [0, 2]) {
      players.push(new TablePlayer({ socket: connectTo(url), color, seed: firstSeed + g * 2 + color, thinkMs, hooks }));
    }
  }
  await Promise.all(players.map((p) => p.joinPublic()));
  const seated = performance.now();
  const results = await Promise.all(players.map((p) => p.done));
  // The coins as a client reckons them: each seat pays the stake from its
  // balance, and the winner both players name takes the pot of two stakes.
  const games_by_room = new Map();
  players.forEach((p, i) => {
    if (!games_by_room.has(p.roomName)) games_by_room.set(p.roomName, []);
    games_by_room.get(p.roomName).push({ color: p.color, winner: results[i].winner });
  });
  let potsRight = 0;
  for (const seats of games_by_room.values()) {
    const winners = new Set(seats.map((s) => s.winner));
    if (seats.length !== 2 || winners.size !== 1) continue;
    const [winner] = winners;
    const balances = seats.map((s) => LOAD_BALANCE - stake + (s.color === winner ? 2 * stake : 0));
    const winnerEnds = balances[seats.findIndex((s) => s.color === winner)];
    if (winnerEnds === LOAD_BALANCE + stake && balances[0] + balances[1] === 2 * LOAD_BALANCE) ++potsRight;
  }
  const summary = {
    seatedAt: performance.timeOrigin + seated,
    potsRight,
    games: games_by_room.size,
    players: players.length,
    finished: results.length,
    turns: results.reduce((n, r) => n + r.turnChanges, 0) / 2,
    drifted: players.filter((p) => p.mismatches.length).length,
    latencies,
  };
  // Kept open until the main thread has read the server's state.
  return { summary, close: () => players.forEach((p) => p.socket.disconnect()) };
}

if (!isMainThread) {
  playPort(workerData).then(({ summary, close }) => {
    parentPort.postMessage(summary);
    parentPort.once('message', () => { close(); parentPort.close(); });
  }, (err) => { throw err; });
}

async function main() {
  const o = options(process.argv.slice(2));
  const server = await startServer(o.countdownMs);
  const pid = server.child.pid;
  const url = (port) => `http://127.0.0.1:${port + server.offset}`;

  const cpuBefore = cpuSeconds(pid);
  const ownBefore = process.cpuUsage();
  const started = performance.now();

  const shares = TWO_PLAYER_PORTS.map((port, i) => ({
    url: url(port),
    games: Math.floor(o.games / TWO_PLAYER_PORTS.length) + (i < o.games % TWO_PLAYER_PORTS.length ? 1 : 0),
    stake: STAKES[i],
    firstSeed: 1 + i * 100000,
    thinkMs: o.thinkMs,
  })).filter((share) => share.games > 0);
  const workers = shares.map((share) => new Worker(__filename, { workerData: share }));
  let timer;
  const deadline = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('the games did not end in time')), DEADLINE_MS); });
  const summaries = await Promise.race([Promise.all(workers.map((w) => new Promise((resolve, reject) => {
    w.once('message', resolve);
    w.once('error', reject);
  }))), deadline]);
  clearTimeout(timer);
  const ended = performance.now();
  const cpuAfter = cpuSeconds(pid);
  const own = process.cpuUsage(ownBefore);
  const mem = memory(pid);

  // The server's own view: every room finished with its winner's four pawns home.
  const state = await getJson(url(10087) + '/state');
  const rooms = state.rooms.filter((r) => r.size === 2);
  const done = rooms.filter((r) => r.finished && r.pot === 2 * r.stake && r.pawns[['red', 'green', 'yellow', 'blue'][r.winner]].every((x) => x === 56));

  await Promise.all(workers.map((w) => new Promise((resolve) => { w.once('exit', resolve); w.postMessage('close'); })));
  server.child.stdin.end();
  await new Promise((resolve) => server.child.once('exit', resolve));
  const log = readLog(server.logPath);
  fs.unlinkSync(server.logPath);

  const sum = (key) => summaries.reduce((n, s) => n + s[key], 0);
  const latencies = summaries.flatMap((s) => s.latencies).sort((a, b) => a - b);
  const wall = (ended - started) / 1000;
  const seatedIn = (Math.max(...summaries.map((s) => s.seatedAt)) - (performance.timeOrigin + started)) / 1000;
  const report = [
    `games: ${o.games} two-player games at once (${sum('players')} players on ${workers.length} threads), countdown ${o.countdownMs} ms, think ${o.thinkMs} ms`,
    `pots: ${sum('potsRight')} of ${sum('games')} games with one winner named by both players, paid the pot of two stakes (winner +stake, loser -stake from ${LOAD_BALANCE})`,
    `finished: ${sum('finished')} players saw the end, ${log.finished} games ended in the server's log, ${done.length} of ${rooms.length} rooms in /state with the winner home and a pot of two stakes; boards that drifted: ${sum('drifted')}`,
    `time: ${wall.toFixed(2)} s in all (${seatedIn.toFixed(2)} s to seat everyone); ${Math.round(sum('turns'))} turns, ${latencies.length} relayed rolls, ${log.lines} server log lines`,
    `server CPU: ${(cpuAfter - cpuBefore).toFixed(2)} s (${((100 * (cpuAfter - cpuBefore)) / wall).toFixed(0)}% of one core over the run)`,
    `server memory: peak ${mem.peak.toFixed(1)} MiB resident, ${mem.rss.toFixed(1)} MiB at the end`,
    `relay latency (roll sent -> "shuffledice" at the other): p50 ${percentile(latencies, 50).toFixed(2)} ms, p99 ${percentile(latencies, 99).toFixed(2)} ms, worst ${latencies.at(-1).toFixed(2)} ms`,
    `players' CPU: ${((own.user + own.system) / 1e6).toFixed(2)} s`,
  ];
  process.stdout.write(report.join('\n') + '\n');
  const ok = sum('finished') === o.games * 2 && log.finished === o.games && done.length === o.games && !sum('drifted');
  process.exit(ok ? 0 : 1);
}

if (isMainThread) main().catch((err) => {
  process.stderr.write(`server_load: ${err.stack || err}\n`);
  process.exit(1);
});
