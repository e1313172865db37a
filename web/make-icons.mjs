// Makes the page's icons from the program's own menu picture: the replay runner's snapshot of
// the main menu, cropped to the raised picture of its third item (the formula a = 2S/t²) and
// scaled by nearest neighbour, each icon pixel the colour under its centre. Crop and sampling
// are those of the desktop icon (packaging/icon_main.cpp), so both icons are the same picture;
// the web build only needs no window library for it. The 640 x 350 pixels are shown at 4:3,
// so the 70 x 51 pixel crop is square on the screen.
//   node web/make-icons.mjs MENU_PNG OUT_DIR
// writes OUT_DIR/icon-192.png and OUT_DIR/icon-512.png.
import fs from 'node:fs';
import path from 'node:path';

import { readPng, writePng } from './png.mjs';

export const CROP = { left: 47, top: 176, width: 70, height: 51 };
export const SIZES = [192, 512];

export function iconPixels(menu, size) {
  if (menu.width !== 640 || menu.height !== 350) {
    throw new Error(`the menu snapshot is ${menu.width}x${menu.height}, not 640x350`);
  }
  const rgba = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    const sy = CROP.top + Math.floor(((2 * y + 1) * CROP.height) / (2 * size));
    for (let x = 0; x < size; x++) {
      const sx = CROP.left + Math.floor(((2 * x + 1) * CROP.width) / (2 * size));
      menu.rgba.copy(rgba, (y * size + x) * 4, (sy * 640 + sx) * 4, (sy * 640 + sx) * 4 + 4);
    }
  }
  return rgba;
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const [menuPng, outDir] = process.argv.slice(2);
  if (!menuPng || !outDir) {
    console.error('usage: node make-icons.mjs MENU_PNG OUT_DIR');
    process.exit(2);
  }
  const menu = readPng(menuPng);
  fs.mkdirSync(outDir, { recursive: true });
  for (const size of SIZES) {
    writePng(path.join(outDir, `icon-${size}.png`), size, size, iconPixels(menu, size));
  }
}
