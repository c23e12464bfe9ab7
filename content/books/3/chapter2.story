# Chapter 2: Dead Air.
10001 ChapterIntroduction bg=studio_dark "Chapter Two: Dead Air"
10002 TextChatDialogue role=31003 angle=1 pre=3001*3 "2:14. The lights just died. He was right."
10003 TextChatDialogue role=31003 angle=1 "The backup generator is humming."
10004 TextChatDialogue role=31001 angle=2 search=3001*1 "Back on air in five."
10005 HintDialog "Messages appear one after another. Tap to go on."
