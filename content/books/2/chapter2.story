# Chapter 2: The Critic.
10001 ChapterIntroduction bg=restaurant_night scene=1 "Chapter Two: The Critic"
10002 VideoCallDialogue bg=restaurant_night role=21001 icon=21002 angle=2 "Theo, pick up. He is here."
10003 VideoCallDialogue bg=restaurant_night role=21002 icon=21001 angle=1 "Table nine? The one with the hat?"
10004 DialogueScenes bg=restaurant_night role=21003 angle=1 costume=2203 "I will have whatever the chef is hiding."
10005 AsideScenes bg=restaurant_night angle=0 pre=2001*1 "Lena's chef whites are spotless tonight."
10006 AsideScenes bg=restaurant_night angle=0 "The evening went on."
