'use strict';
// A port whose game is not played yet: it greets (the core sends "connected"),
// logs what it hears, and keeps no rooms. Friends rooms and the friends channel
// will replace this with services of their own behind the same attach/state/close.

function createPlaceholderService(entry) {
  return {
    entry,
    attach() {},
    state() { return []; },
    close() {},
  };
}

module.exports = { createPlaceholderService };
