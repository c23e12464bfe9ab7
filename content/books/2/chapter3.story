# Chapter 3: Secret Sauce.
10001 ChapterIntroduction bg=kitchen_day scene=1 "Chapter Three: Secret Sauce"
10002 DialogueScenes bg=kitchen_day role=21002 angle=1 search=2001*1 "This recipe is not mine."
10003 DialogueScenes bg=kitchen_day role=21001 angle=2 "Then whose is it?"
10004 AsideScenes bg=kitchen_day angle=0 "End of chapter three."
