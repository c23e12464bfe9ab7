#!/usr/bin/env python3
"""Writes content/books/3/chapter3.story, the long text-chat chapter of the sample library
(2,000 rows: a night of calls with one choice and one gated row), used for scrolling and the
chapter-opening benchmark.

    tools/make_long_chapter.py [CONTENT_DIR]      (default: content)
"""

import os
import sys


def main(argv):
    content = argv[1] if len(argv) > 1 else "content"
    lines = ["# Chapter 3: Frequency. A long text-chat night: 2,000 rows, for scrolling and benchmarks.",
             "# Generated once by tools/make_long_chapter.py; edit that script rather than this file.",
             '10001 ChapterIntroduction bg=studio_night "Chapter Three: Frequency"']
    speakers = [(31001, 2), (31002, 1), (31003, 1)]
    texts = ["Line {n} is open.", "Caller {n}, you're on air.", "I heard the same static at {n} past two.",
             "[playername], do you trace the signal?", "Frequency {n}.4 again.", "Nobody else can hear it."]
    for i in range(1, 2000):
        rid, angle = speakers[i % 3]
        text = texts[i % len(texts)].format(n=i)
        extra = " choice=3" if i == 500 else (" pre=3003*5" if i == 900 else "")
        lines.append(f'{10001 + i} TextChatDialogue role={rid} angle={angle}{extra} "{text}"')
        if i == 500:
            lines.append('option 5 group=3 text="Trace the signal"')
            lines.append('option 6 group=3 text="Let it go"')
    with open(os.path.join(content, "books", "3", "chapter3.story"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
