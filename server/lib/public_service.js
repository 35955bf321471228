'use strict';
function createPublicService(entry) {
  return { entry, attach() {}, state() { return []; }, close() {} };
}
module.exports = { createPublicService };
