// The Windows face names that settings and layouts store, mapped to the installed IPA fonts.
#pragma once

// Registers "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ ゴシック" → IPAGothic, "ＭＳ 明朝" → IPAMincho and
// "ＭＳ Ｐ明朝" → IPAPMincho with Qt's font matching; called once at start-up, before the first window.
void InstallFontSubstitutes();
