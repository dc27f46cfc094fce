// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Parses a BMFont file with an npm reader and prints what it read as JSON:
// node parse_bmfont.js FONT [ascii|xml|load]. ascii (the default) is
// parse-bmfont-ascii on the text form, xml parse-bmfont-xml on the XML form,
// load load-bmfont, which tells the form itself (text, XML, JSON).
const fs = require('fs');
const [file, reader = 'ascii'] = process.argv.slice(2);
const print = (font) => process.stdout.write(JSON.stringify(font));
if (reader === 'load') {
  require('load-bmfont')(file, (error, font) => {
    if (error) {
      process.stderr.write(String(error));
      process.exit(1);
    }
    print(font);
  });
} else {
  const parse = require(reader === 'xml' ? 'parse-bmfont-xml' : 'parse-bmfont-ascii');
  print(parse(fs.readFileSync(file, 'utf8')));
}
