// Connects to one socket of the local server and prints, one JSON line each, what
// happened: {"open":true}, {"message":"..."}, {"close":code,"reason":"..."} or
// {"error":"..."}. Stops after `count` messages or `ms` milliseconds. Each --send=TEXT
// is sent, in order, once the first message has arrived.
//   node ws_client.js <url> <count> <ms> [--send=TEXT ...] [header:value ...]
'use strict';
const WebSocket = require('ws');

const [url, countArg, msArg, ...headerArgs] = process.argv.slice(2);
const want = Number(countArg);
const headers = {};
const sends = [];
for (const h of headerArgs) {
  if (h.startsWith('--send=')) {
    sends.push(h.slice('--send='.length));
    continue;
  }
  const at = h.indexOf(':');
  headers[h.slice(0, at)] = h.slice(at + 1);
}

const print = (o) => process.stdout.write(JSON.stringify(o) + '\n');
let received = 0;
const ws = new WebSocket(url, { headers });
const timer = setTimeout(() => {
  print({ timeout: true });
  ws.terminate();
}, Number(msArg));

ws.on('open', () => print({ open: true }));
ws.on('unexpected-response', (_req, res) => {
  print({ status: res.statusCode });
  clearTimeout(timer);
  res.resume();
  ws.terminate();
});
ws.on('message', (data) => {
  print({ message: data.toString() });
  received += 1;
  if (received === 1) {
    for (const text of sends) ws.send(text);
  }
  if (received >= want) {
    clearTimeout(timer);
    ws.close(1000);
  }
});
ws.on('close', (code, reason) => {
  clearTimeout(timer);
  print({ close: code, reason: reason.toString() });
});
ws.on('error', (err) => print({ error: err.message }));
