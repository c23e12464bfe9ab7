# Chapter 4: Closing Time.
10001 ChapterIntroduction bg=restaurant_night scene=1 "Chapter Four: Closing Time"
10002 DisplayDialogue bg=restaurant_night display=review_note "The review is published."
10003 DialogueScenes bg=restaurant_night role=21001 angle=2 "Four stars."
