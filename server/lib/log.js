'use strict';
// One JSON line per happening on stdout: tests and operators read the same stream.

let sink = (line) => process.stdout.write(line + '\n');

function log(kind, fields) {
  const entry = Object.assign({ t: new Date().toISOString(), kind }, fields);
  let line;
  try {
    line = JSON.stringify(entry);
  } catch (err) {
    // A payload that cannot be serialised (a cycle) must still leave a trace.
    line = JSON.stringify({ t: entry.t, kind, unserialisable: String(err && err.message) });
  }
  sink(line);
}

function setSink(fn) {
  sink = fn;
}

module.exports = { log, setSink };
