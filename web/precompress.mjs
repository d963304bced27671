// Writes FILE.gz and FILE.br beside each FILE given, at the strongest settings: a server that
// serves such copies sends them to browsers that take them, with no compressing of its own.
// The output depends on the contents only (no time stamp, no name), so builds are repeatable.
// usage: node web/precompress.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import zlib from 'node:zlib';

for (const file of process.argv.slice(2)) {
  const data = readFileSync(file);
  writeFileSync(`${file}.gz`, zlib.gzipSync(data, { level: 9 }));
  writeFileSync(`${file}.br`, zlib.brotliCompressSync(data, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
    },
  }));
}
