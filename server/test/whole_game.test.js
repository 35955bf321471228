'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, roomState, rejections } = require('../testing/harness');
const { TablePlayer } = require('../testing/table_player');

const WORDS = ['red', 'green', 'yellow', 'blue'];

// Whole games between players that follow the protocol as the client does,
// each with its own seeded die.
const GAMES = [
  { name: 'a two-player public game', port: 10088, colors: [0, 2], seeds: [11, 12] },
  { name: 'a two-player public game of the other two colours', port: 10091, colors: [3, 1], seeds: [5, 6] },
  { name: 'a four-player public game', port: 10092, colors: [2, 0, 3, 1], seeds: [21, 22, 23, 24] },
  { name: 'a friends room of three', port: 12060, roomId: 'WHOLE', colors: [1, 3, 0], seeds: [31, 32, 33] },
];

describe('whole games', () => {
  let server;
  before(async () => { server = await startServer(['--countdown-ms', '20']); });
  after(async () => { await server.stop(); });

  for (const game of GAMES) {
    // A server that loses a move can leave both players waiting for ever.
    test(`${game.name} is played to its end, the server's record and every player's board agreeing throughout`, { timeout: 20000 }, async () => {
      const players = game.colors.map((color, i) => new TablePlayer({ socket: server.connect(game.port), color, seed: game.seeds[i] }));
      for (const [i, p] of players.entries()) {
        if (!game.roomId) await p.joinPublic();
        else if (i === 0) await p.createRoom(game.roomId);
        else await p.joinRoom(game.roomId);
      }
      if (game.roomId) players[0].askStart();
      const results = await Promise.all(players.map((p) => p.done));
      for (const p of players) await server.sync(p.socket);

      const room = players[0].roomName;
      const winner = results[0].winner;
      assert.ok(game.colors.includes(winner));
      for (const r of results) assert.deepEqual([r.winner, r.how, r.room], [winner, 'home', room]);
      // Every "Turn_changed" carried the boards the players had made.
      for (const p of players) {
        assert.deepEqual(p.mismatches, [], `seat ${p.color}`);
        assert.ok(p.turnChanges > game.colors.length * 10, `seat ${p.color} saw ${p.turnChanges} turn changes`);
      }

      const state = await roomState(server, room);
      assert.equal(state.finished, true);
      assert.equal(state.winner, winner);
      assert.deepEqual(state.pawns[WORDS[winner]], [56, 56, 56, 56]);
      for (const p of players) {
        WORDS.forEach((w, seat) => assert.deepEqual(p.board[seat], state.pawns[w], `seat ${p.color}'s ${w}`));
      }
      // Each client reported the win, the mover twice; one report ended the game.
      const mine = (l) => l.room === room || (l.payload && l.payload.roomName === room);
      assert.equal(server.lines.filter((l) => l.kind === 'finished' && mine(l)).length, 1);
      const claims = server.lines.filter((l) => l.kind === 'in' && l.event === 'Final_winner' && mine(l)).length;
      assert.equal(claims, players.length + 1);
      const refused = rejections(server).filter(mine);
      assert.deepEqual(refused.map((l) => `${l.event}: ${l.reason}`), Array(players.length).fill('Final_winner: the game is already over'));
      assert.equal(server.lines.filter((l) => l.kind === 'positions_differ' && mine(l)).length, 0);
    });
  }

  test('the games took pawns, passed turns without a move, and brought pawns home on sixes and on exact rolls', () => {
    const kinds = (kind) => server.lines.filter((l) => l.kind === kind);
    assert.ok(kinds('captured').length > 0, 'captures');
    assert.ok(kinds('turn').some((l) => l.why === 'no pawn could move'), 'rolls with no move');
    const home = kinds('moved').filter((l) => l.to === 56);
    assert.ok(home.some((l) => l.die === 6) && home.some((l) => l.die !== 6), 'arrivals home');
  });
});
