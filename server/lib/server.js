'use strict';
const { Server } = require('socket.io');
const { PORT_TABLE, CONTROL_PORT, entryFor } = require('./ports');
const { log } = require('./log');
const { send, reject } = require('./channel');
const { listenWithOffset, makeHttpServer, closeOne } = require('./listen');
const { testHandlers } = require('./test_events');
const { createControl } = require('./control');
const { applyFault } = require('./faults');
const { createPublicService } = require('./public_service');
const { createPrivateService } = require('./private_service');
const { createFriendsService } = require('./friends_service');

function probeHandler(req, res) {
  const path = new URL(req.url, 'http://probe').pathname;
  if (req.method === 'GET' && path === '/probe') {
    res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': 2 });
    res.end('ok');
    return;
  }
  res.writeHead(404, { 'Content-Type': 'text/plain' });
  res.end('not found');
}

const SERVICES = {
  public: createPublicService,
  private: createPrivateService,
  friends: createFriendsService,
};

function serviceFor(entry, options) {
  return SERVICES[entry.kind](entry, options);
}

// Starts every socket.io server of the chosen ports and, in test mode, the
// control port. Resolves once all of them listen.
async function startGameServer(options) {
  const entries = options.ports.map((p) => entryFor(p)).sort((a, b) => a.port - b.port);
  const control = options.test ? createControl() : null;

  const httpServers = entries.map(() => makeHttpServer(probeHandler));
  const ports = entries.map((e) => e.port);
  if (control) {
    httpServers.push(makeHttpServer(control.handle));
    ports.push(CONTROL_PORT);
  }

  const offset = await listenWithOffset(httpServers, ports, options.host, options.offset, options.autoOffset);

  const services = [];
  const ios = [];
  entries.forEach((entry, i) => {
    const service = serviceFor(entry, options);
    services.push(service);
    const io = new Server(httpServers[i], {
      path: '/socket.io/',
      transports: ['polling', 'websocket'],
      allowUpgrades: true,
      pingInterval: options.pingIntervalMs,
      pingTimeout: options.pingTimeoutMs,
      serveClient: false,
      maxHttpBufferSize: 1e6,
    });
    ios.push(io);
    io.on('connection', (socket) => {
      socket.data.port = entry.port;
      log('connect', {
        port: entry.port,
        sid: socket.id,
        address: socket.handshake.address,
        transport: socket.conn.transport.name,
      });
      socket.onAny((event, ...args) => {
        const payload = args.length === 1 ? args[0] : args;
        log('in', { port: entry.port, sid: socket.id, event, payload });
        const handler = (options.test && Object.hasOwn(testHandlers, event) && testHandlers[event])
          || (Object.hasOwn(service.handlers, event) && service.handlers[event]);
        if (!handler) return reject(socket, event, 'not handled on this port', payload);
        try {
          handler(socket, args[0], args);
        } catch (err) {
          log('error', { port: entry.port, sid: socket.id, event, error: String(err && err.stack || err) });
        }
      });
      socket.on('disconnect', (reason) => {
        log('disconnect', { port: entry.port, sid: socket.id, reason });
        try {
          service.disconnected(socket, reason);
        } catch (err) {
          log('error', { port: entry.port, sid: socket.id, event: 'disconnect', error: String(err && err.stack || err) });
        }
      });
      send(socket, 'connected', service.connected ? service.connected(socket) : undefined);
    });
  });

  if (control) {
    control.addRoute('GET', '/state', () => [200, {
      offset,
      rooms: services.flatMap((s) => s.state()),
      channels: services.filter((s) => s.channelState).map((s) => s.channelState()),
    }]);
    control.addRoute('POST', '/fault', (body) => applyFault(services, body));
  }

  async function close() {
    for (const s of services) s.close();
    await Promise.all(ios.map((io) => new Promise((resolve) => io.close(() => resolve()))));
    await Promise.all(httpServers.map(closeOne));
  }

  return { offset, services, control, close };
}

module.exports = { startGameServer, PORT_TABLE };
