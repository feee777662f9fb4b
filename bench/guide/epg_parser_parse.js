// Whole-process run of the npm parser `epg-parser` over one guide file, for
// run.sh: its parse() into channel and programme objects.
'use strict'
const parser = require('epg-parser')
const { readGuide, report, fileArgument } = require('./read_guide')

const guide = readGuide(fileArgument('epg_parser_parse.js'))
const epg = parser.parse(guide.text)
report((epg.programs || []).length, guide)
