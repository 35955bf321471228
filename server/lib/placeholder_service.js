'use strict';
// A port whose game is not played yet: it greets (the core sends "connected"),
// logs what it hears, and keeps no rooms. Friends rooms and the friends channel
// will replace this with services of their own behind the same attach/state/close.

const HOOKED = ['joinrequest', 'createdRoomid', 'CheckRoomExists', 'roomcreatedaskedtostart', 'chatdetails', 'giftdetails'];

function createPlaceholderService(entry) {
  return {
    entry,
    // Logged by the core like any event; named here so they are not reported as
    // strangers while their games are still to come.
    handlers: Object.fromEntries(HOOKED.map((e) => [e, () => {}])),
    disconnected() {},
    state() { return []; },
    close() {},
  };
}

module.exports = { createPlaceholderService };
