// The part both peer scripts share: a guide file's text, gunzipped in memory
// first when it ends in .gz (neither npm parser takes compressed input), and how
// long turning the bytes into text took.
'use strict'
const fs = require('fs')
const zlib = require('zlib')

function readGuide(file) {
  const bytes = fs.readFileSync(file)
  const start = process.hrtime.bigint()
  const text = file.endsWith('.gz') ? zlib.gunzipSync(bytes).toString('utf8') : bytes.toString('utf8')
  return { text, start, textMs: Number(process.hrtime.bigint() - start) / 1e6 }
}

// Prints the line run.sh reads: the programme count, then the milliseconds from
// the file's bytes in memory to the parser's objects (gunzip included, as ours
// includes it in its import).
function report(programmes, guide) {
  const total = Number(process.hrtime.bigint() - guide.start) / 1e6
  console.log(
    `programmes ${programmes} text_ms ${guide.textMs.toFixed(1)} parse_ms ${(total - guide.textMs).toFixed(1)} total_ms ${total.toFixed(1)}`
  )
}

function fileArgument(script) {
  const file = process.argv[2]
  if (!file) {
    console.error(`usage: node ${script} FILE`)
    process.exit(2)
  }
  return file
}

module.exports = { readGuide, report, fileArgument }
