# Chapter 4: The Second Lamp.
10001 ChapterIntroduction bg=bay_night scene=1 bgm=storm "Chapter Four: The Second Lamp"
10002 AsideScenes bg=bay_night angle=0 memory=1 "She remembered the lamp room, and the letters."
10003 DialogueScenes bg=bay_night role=11002 angle=1 "Someone lit the old lamp across the bay."
10004 DialogueScenes bg=bay_night role=11001 angle=2 "Then someone is answering."
10005 AsideScenes bg=bay_night angle=0 "End of chapter four."
