'use strict';
// Binds one HTTP server per port at port + offset. With a chosen offset a busy
// port is an error; with an automatic one the whole set moves until every port
// of it is free, so parallel test runs never share a port.
const http = require('http');

function listenOne(server, port, host) {
  return new Promise((resolve, reject) => {
    const onError = (err) => { server.off('listening', onListening); reject(err); };
    const onListening = () => { server.off('error', onError); resolve(); };
    server.once('error', onError);
    server.once('listening', onListening);
    server.listen(port, host);
  });
}

function closeOne(server) {
  return new Promise((resolve) => {
    if (!server.listening) return resolve();
    server.close(() => resolve());
  });
}

async function listenAll(servers, ports, host, offset) {
  const bound = [];
  try {
    for (let i = 0; i < servers.length; i++) {
      await listenOne(servers[i], ports[i] + offset, host);
      bound.push(servers[i]);
    }
  } catch (err) {
    await Promise.all(bound.map(closeOne));
    throw err;
  }
}

// Offsets are drawn so that the highest port stays under the usual ephemeral
// range's top and the lowest above the privileged range.
function drawOffset(ports) {
  const lo = Math.min(...ports);
  const hi = Math.max(...ports);
  const minOffset = 1000;
  const maxOffset = 60999 - hi;
  const span = Math.max(1, maxOffset - minOffset);
  const offset = minOffset + Math.floor(Math.random() * span);
  return offset + lo < 1024 ? 1024 - lo : offset;
}

async function listenWithOffset(servers, ports, host, offset, auto) {
  if (!auto) {
    await listenAll(servers, ports, host, offset);
    return offset;
  }
  let lastError;
  for (let attempt = 0; attempt < 200; attempt++) {
    const candidate = drawOffset(ports);
    try {
      await listenAll(servers, ports, host, candidate);
      return candidate;
    } catch (err) {
      if (err.code !== 'EADDRINUSE' && err.code !== 'EACCES') throw err;
      lastError = err;
    }
  }
  throw new Error(`no free offset found: ${lastError && lastError.message}`);
}

function makeHttpServer(handler) {
  return http.createServer(handler);
}

module.exports = { listenWithOffset, makeHttpServer, closeOne };
