// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Parses a BMFont text file with the npm package parse-bmfont-ascii and
// prints what it read as JSON: node parse_bmfont.js FONT.fnt
const parse = require('parse-bmfont-ascii');
const fs = require('fs');
process.stdout.write(JSON.stringify(parse(fs.readFileSync(process.argv[2], 'utf8'))));
