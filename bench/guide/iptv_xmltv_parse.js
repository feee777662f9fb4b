// Whole-process run of the npm parser `@iptv/xmltv` over one guide file, for
// run.sh: its parseXmltv() into channel and programme objects.
'use strict'
const { parseXmltv } = require('@iptv/xmltv')
const { readGuide, report, fileArgument } = require('./read_guide')

const guide = readGuide(fileArgument('iptv_xmltv_parse.js'))
const xmltv = parseXmltv(guide.text)
report((xmltv.programmes || []).length, guide)
