# Static Hearts: a text-chat book (read as one scrolling chat column).
role 31001 name=Mira look=host lead=1 rename=1
role 31002 name=Caller look=caller
role 31003 name=Sam look=sam gender=1
costume 2301 role=31001 name="Headphones" hair_a=hair_a_headphones
costume 2302 role=31001 name="Night jacket" clothes_a=clothes_a_jacket
