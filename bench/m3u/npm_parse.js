// Whole-process run of the npm parser `iptv-playlist-parser` over one file, for
// run.sh: read the file as text, parse it, print the entry count and the
// milliseconds after reading.
'use strict'
const fs = require('fs')
const parser = require('iptv-playlist-parser')

const file = process.argv[2]
if (!file) {
  console.error('usage: node npm_parse.js FILE')
  process.exit(2)
}
const text = fs.readFileSync(file, 'utf8')
const start = process.hrtime.bigint()
const playlist = parser.parse(text)
const ms = Number(process.hrtime.bigint() - start) / 1e6
console.log(`items ${playlist.items.length} parse_ms ${ms.toFixed(1)}`)
