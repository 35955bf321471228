'use strict';
// The test-mode control port: plain HTTP with JSON bodies. Routes are a table so
// scripted faults and other controls can be added beside /state.
const { log } = require('./log');

const BODY_LIMIT = 64 * 1024;

function createControl() {
  const routes = new Map();

  function addRoute(method, path, handler) {
    routes.set(`${method} ${path}`, handler);
  }

  function reply(res, status, body) {
    const text = JSON.stringify(body);
    res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
    res.end(text);
  }

  function handle(req, res) {
    const path = new URL(req.url, 'http://control').pathname;
    const handler = routes.get(`${req.method} ${path}`);
    if (!handler) return reply(res, 404, { error: `no route ${req.method} ${path}` });
    let size = 0;
    const chunks = [];
    req.on('data', (c) => {
      size += c.length;
      if (size > BODY_LIMIT) { req.destroy(); return; }
      chunks.push(c);
    });
    req.on('end', () => {
      let body = null;
      const text = Buffer.concat(chunks).toString('utf8');
      if (text.length) {
        try { body = JSON.parse(text); } catch (_) { return reply(res, 400, { error: 'body is not JSON' }); }
      }
      try {
        const [status, out] = handler(body, req);
        reply(res, status, out);
      } catch (err) {
        log('control_error', { path, error: String(err && err.stack || err) });
        reply(res, 500, { error: String(err && err.message || err) });
      }
    });
  }

  return { addRoute, handle };
}

module.exports = { createControl };
