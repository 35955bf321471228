'use strict';
// Clients send flat objects of texts; nothing from them is used before it has
// been read through one of these, which answer null for anything unusable.

function isObject(p) {
  return p !== null && typeof p === 'object' && !Array.isArray(p);
}

// Whole numbers arrive as decimal text; a JSON number is accepted too, since
// being lenient here costs nothing and some test clients send them.
function readInt(payload, key, min, max) {
  if (!isObject(payload)) return null;
  const v = payload[key];
  let n;
  if (typeof v === 'number') n = v;
  else if (typeof v === 'string' && /^\s*-?\d{1,9}\s*$/.test(v)) n = Number(v);
  else return null;
  if (!Number.isInteger(n) || n < min || n > max) return null;
  return n;
}

function readText(payload, key, maxLength = 256) {
  if (!isObject(payload)) return null;
  const v = payload[key];
  if (typeof v !== 'string' || v.length > maxLength) return null;
  return v;
}

// A missing optional text is empty text, as the client sends unset ones.
function readOptionalText(payload, key, maxLength = 256) {
  if (!isObject(payload)) return null;
  if (payload[key] === undefined || payload[key] === null) return '';
  return readText(payload, key, maxLength);
}

function readCount(payload, max) {
  return readInt(payload, 'count', 0, max);
}

module.exports = { isObject, readInt, readText, readOptionalText, readCount };
