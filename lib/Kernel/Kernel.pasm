' Kernel.pasm - the Zenthra Forth virtual machine: one cog interpreting 16-bit word codes.
'
' THE VIRTUAL MACHINE
' The generated Spin object starts this cog with PAR = hub address of FirstWord, the first word of
' the variable block (byte offsets from it): FirstWord 0, CodeBase 2, PSP0 4, RSP0 6, ASP0 8,
' Handler 10, PutC 12, GetC 14, key_vec 16, emit_vec 18, ToIN 20, NumIN 22, TIB 24, TIBSize 26,
' Base 28, State 30. USER16 variables are byte offsets into this block.
' The cog waits until FirstWord holds the hub address of a code field, runs that word and, when
' it returns (or runs BYE), writes the stacks back and clears FirstWord.
'
' Registers: ip = hub address of the next word code; w = hub address of the code field being run;
' kbase = CodeBase, the hub address of the image (word codes and stored addresses are relative to
' it; Forth sees absolute hub addresses, REL>ABS converts); tos = top of the parameter stack.
' Stacks live in hub memory, longs, growing upwards, each pointer addressing its top element:
' kpsp the parameter stack below tos, krsp the return stack, kasp the auxiliary stack. On the Spin
' side PSP0 addresses the top element (tos included), so the cog loads tos on entry and stores it
' on exit. The long at the first RSP0 is never pushed to: the cog keeps there a two-word return
' sequence (a word code and its code field) that ends a word run from FirstWord.
'
' Inner interpreter (knext): rdword w,ip / add w,kbase / add ip,#2 / rdword x,w / jmp x. Two hub
' reads per word code, so a routine that does one instruction and then runs these five again takes
' 32 clocks (the hub gives a cog a window every 16 clocks; a token leaves exactly one free
' instruction slot). The hottest routines (ENTER, (LIT16), (IF), (JMP), 1-) carry the five
' instructions inline; where a routine's own hub access already lands on the next window,
' "jmp #knext" costs nothing more. Costs: 1- 32, DUP DROP @ ;; 48, ENTER 48, (IF) 64, (LIT16) 64;
' BEGIN 1- DUP 0= UNTIL runs at 48 clocks per word code.
' Branch offsets are 16-bit byte distances from the offset word, added without sign extension
' (hub addresses ignore bits 16 and up) and ip is masked to 16 bits in a free slot afterwards.
'
' Image formats read: a code field holds the cog address of its routine. Colon body: word codes,
' ending in ;;. (LIT16) n16 (sign-extended), (LIT32) lo hi. (IF)/(JMP)/(LOOP)/(+LOOP) off.
' CON16 n16 (zero-extended), CON32 lo hi, VAR16/VAR32/CREATE data, USER16 offset.
' PASM: length-in-longs, a filler word when needed for long alignment, then the longs; (PASM)
' copies them in after its own last long (unless that overlay is still there) and jumps to them.
' 32-bit data in the image is only 16-bit aligned: @ and ! take any even address (a long access
' when it is a multiple of 4, two word accesses otherwise).
' DO..LOOP keeps the limit and then the index on the return stack (2>R); +LOOP ends when the
' index crosses from limit-1 to limit in either direction. The compiler lays a loop down from
' these words alone (off: an offset word as for (JMP); exit: the word after the loop's offset):
'   DO ... LOOP    2>R body (LOOP) off->body                               (+LOOP alike)
'   ?DO            OVER OVER = (IF) off->2>R 2DROP (JMP) off->exit 2>R body ...
'   LEAVE          UNLOOP (JMP) off->exit
' so a loop holds just its two return-stack longs, any number of LEAVEs share its exit, and
' leaving it with EXIT takes UNLOOP first (once per loop being left).
' Division rounds toward zero; a divisor of 0 gives quotient -1 ($FFFFFFFF unsigned) and the
' dividend as remainder. Words that need no speed are Forth, in Lib/Core.zt4.
'
' Mailboxes: PutC and GetC hold hub addresses of one word each. EMIT waits until its mailbox is 0
' and writes char + $100; the Spin side takes the low byte and writes 0. KEY waits until its
' mailbox is non-zero, takes the low byte and writes 0. Non-zero emit_vec/key_vec hold the word
' code of a word run instead.
'
' Marker lines: "'# NAME" always kept, "'= NAME" only when used; after the name: a stack comment
' and a one-line description.
entry         mov       vars, par
              mov       t1, vars
              add       t1, #4
              rdword    kpsp0, t1
              add       t1, #2
              rdword    scratch, t1
kidle         rdword    w, vars wz
        if_z  jmp       #kidle
              mov       t1, vars
              add       t1, #2
              rdword    kbase, t1
              add       t1, #2
              rdword    kpsp, t1
              add       t1, #2
              rdword    krsp, t1
              add       t1, #2
              rdword    kasp, t1
              rdlong    tos, kpsp
              sub       kpsp, #4
              mov       ip, scratch
              mov       t1, scratch
              add       t1, #2
              wrword    byecog, t1
              sub       t1, kbase
              wrword    t1, scratch
              rdword    x, w
              jmp       *x
kbye          add       kpsp, #4
              wrlong    tos, kpsp
              mov       t1, vars
              add       t1, #4
              wrword    kpsp, t1
              add       t1, #2
              wrword    krsp, t1
              add       t1, #2
              wrword    kasp, t1
              wrword    zero, vars
              jmp       #kidle
kexit         rdlong    ip, krsp
              sub       krsp, #4
              jmp       #knext
knip          sub       kpsp, #4
              jmp       #knext
kdrop         rdlong    tos, kpsp
              sub       kpsp, #4
knext         rdword    w, ip
              add       w, kbase
              add       ip, #2
              rdword    x, w
              jmp       *x
' Runs the word whose word code is in w (the vectors of EMIT and KEY).
kvector       add       w, kbase
              rdword    x, w
              jmp       *x
' udiv: t1 / t2 unsigned, t3 = the high long of the dividend (0 for 32 bits); gives t1 = quotient,
' t3 = remainder. A divisor of 0 gives quotient $FFFFFFFF and the dividend as remainder.
udiv32        mov       t3, #0
udiv          mov       t4, #32
udivbit       rcl       t1, #1 wc
              rcl       t3, #1 wc
        if_c  sub       t3, t2
        if_nc cmpsub    t3, t2 wc
              djnz      t4, #udivbit
              rcl       t1, #1
udiv_ret
udiv32_ret    ret
' kfetch: tos := the 32-bit value at the even hub address t1, low half first.
kfetch        rdword    tos, t1
              add       t1, #2
              rdword    t2, t1
              shl       t2, #16
              or        tos, t2
kfetch_ret    ret
' Pops the second item into t1 and makes t2 the first: the operands of a two-operand routine.
kpop2         mov       t2, tos
              rdlong    t1, kpsp
              sub       kpsp, #4
kpop2_ret     ret
vars          long      0
scratch       long      0
kpsp0         long      0
kbase         long      0
ip            long      0
w             long      0
x             long      0
tos           long      0
kpsp          long      0
krsp          long      0
kasp          long      0
t1            long      0
t2            long      0
t3            long      0
t4            long      0
t5            long      0
zero          long      0
kmask         long      $FFFF
kdinc         long      $200
kloaded       long      0
byecog        long      kbye
ktrue         long      $FFFFFFFF
'= BYE         ( -- )  Return to Spin: store the stacks and clear FirstWord.
              jmp       #kbye
'= ENTER       ( -- )  Code field routine of a colon definition: save ip and run the body.
              add       krsp, #4
              wrlong    ip, krsp
              mov       ip, w
              add       ip, #2
              rdword    w, ip
              add       w, kbase
              add       ip, #2
              rdword    x, w
              jmp       *x
'= ;;          ( -- )  End of a colon definition: return to the caller.
              exit
'= EXIT        ( -- )  Leave the current colon definition at once.
              exit
'= (CON16)     ( -- u )  Code field routine of CON16: push the 16-bit value after the code field.
              push      tos
              add       w, #2
              rdword    tos, w
              next
'= (CON32)     ( -- x )  Code field routine of CON32: push the 32-bit value after the code field.
              push      tos
              mov       t1, w
              add       t1, #2
              call      #kfetch
              next
'= (VAR)       ( -- a )  Code field routine of variables and CREATE: push the body address.
              push      tos
              mov       tos, w
              add       tos, #2
              next
'= (USER)      ( -- a )  Code field routine of USER16: push the address of a variable-block field.
              push      tos
              add       w, #2
              rdword    tos, w
              add       tos, vars
              next
'= (LIT16)     ( -- n )  Push the sign-extended 16-bit literal that follows.
              add       kpsp, #4
              wrlong    tos, kpsp
              mov       t1, ip
              add       ip, #2
              rdword    tos, t1
              shl       tos, #16
              sar       tos, #16
              rdword    w, ip
              add       w, kbase
              add       ip, #2
              rdword    x, w
              jmp       *x
'= (LIT32)     ( -- x )  Push the 32-bit literal that follows, low half first.
              push      tos
              mov       t1, ip
              add       ip, #4
              call      #kfetch
              next
'= (IF)        ( flag -- )  Branch by the following offset when flag is 0, else step over it.
              test      tos, tos wz
              rdlong    tos, kpsp
              sub       kpsp, #4
        if_nz add       ip, #2
        if_z  rdword    t1, ip
        if_z  add       ip, t1
              and       ip, kmask
              rdword    w, ip
              add       w, kbase
              add       ip, #2
              rdword    x, w
              jmp       *x
'= (JMP)       ( -- )  Branch by the following offset.
              rdword    t1, ip
              add       ip, t1
              and       ip, kmask
              rdword    w, ip
              add       w, kbase
              add       ip, #2
              rdword    x, w
              jmp       *x
'= 2>R         ( x1 x2 -- ) ( R: -- x1 x2 )  Move two items to the return stack; DO uses it.
              rdlong    t1, kpsp
              sub       kpsp, #4
              add       krsp, #4
              wrlong    t1, krsp
              add       krsp, #4
              wrlong    tos, krsp
              drop-next
'# (LOOP)      ( -- )  Add 1 to the loop index; branch back until it reaches the limit.
              mov       t2, #1
kloop         rdlong    t1, krsp
              sub       krsp, #4
              rdlong    t3, krsp
              add       krsp, #4
              sub       t1, t3
              mov       t4, t1
              xor       t4, t2
              mov       t5, t1
              add       t1, t2
              xor       t5, t1
              and       t4, t5
              shl       t4, #1 wc
        if_c  sub       krsp, #8
        if_c  add       ip, #2
        if_c  jmp       #knext
              add       t1, t3
              wrlong    t1, krsp
              rdword    t1, ip
              add       ip, t1
              and       ip, kmask
              next
'= (+LOOP)     ( n -- )  Add n to the loop index; branch back until it crosses limit-1/limit.
              mov       t2, tos
              rdlong    tos, kpsp
              sub       kpsp, #4
              jmp       #kloop
'= UNLOOP      ( -- ) ( R: x1 x2 -- )  Drop the loop parameters before leaving a loop with EXIT.
              sub       krsp, #8
              next
'= I           ( -- n )  The index of the innermost loop.
              push      tos
              rdlong    tos, krsp
              next
'= >R          ( x -- ) ( R: -- x )  Move x to the return stack.
              r-push    tos
              drop-next
'= R>          ( -- x ) ( R: x -- )  Move x from the return stack.
              push      tos
              r-pop     tos
              next
'= R@          ( -- x ) ( R: x -- x )  Copy the top of the return stack.
              push      tos
              rdlong    tos, krsp
              next
'= RDROP       ( -- ) ( R: x -- )  Drop the top of the return stack.
              sub       krsp, #4
              next
'= >A          ( x -- ) ( A: -- x )  Move x to the auxiliary stack.
              a-push    tos
              drop-next
'= A>          ( -- x ) ( A: x -- )  Move x from the auxiliary stack.
              push      tos
              a-pop     tos
              next
'= SP@         ( -- a )  Hub address of the top item as it was before SP@.
              push      tos
              mov       tos, kpsp
              next
'= SP!         ( a -- )  Make the item at a the top of the stack (a as SP@ gave it).
              mov       kpsp, tos
              drop-next
'= RP@         ( -- a )  Address of the top of the return stack.
              push      tos
              mov       tos, krsp
              next
'= AP@         ( -- a )  Address of the top of the auxiliary stack.
              push      tos
              mov       tos, kasp
              next
'= RP!         ( a -- )  Set the return stack pointer.
              mov       krsp, tos
              drop-next
'= DEPTH       ( -- n )  Number of items on the parameter stack.
              push      tos
              mov       tos, kpsp
              sub       tos, kpsp0
              sar       tos, #2
              next
'= DUP         ( x -- x x )  Duplicate the top item.
              push      tos
              next
'= DROP        ( x -- )  Discard the top item.
              drop-next
'= NIP         ( x1 x2 -- x2 )  Discard the second item.
              nip-next
'= SWAP        ( x1 x2 -- x2 x1 )  Exchange the top two items.
              rdlong    t1, kpsp
              wrlong    tos, kpsp
              mov       tos, t1
              next
'= OVER        ( x1 x2 -- x1 x2 x1 )  Copy the second item to the top.
              rdlong    t1, kpsp
              push      tos
              mov       tos, t1
              next
'= 2DROP       ( x1 x2 -- )  Discard the top two items.
              sub       kpsp, #4
              drop-next
'= +           ( n1 n2 -- n3 )  Add.
              rdlong    t1, kpsp
              sub       kpsp, #4
              add       tos, t1
              next
'= -           ( n1 n2 -- n3 )  Subtract n2 from n1.
              neg       tos, tos
              rdlong    t1, kpsp
              sub       kpsp, #4
              add       tos, t1
              next
'= 1+          ( n -- n+1 )  Add 1.
              add       tos, #1
              next
'= 1-          ( n -- n-1 )  Subtract 1.
              sub       tos, #1
              rdword    w, ip
              add       w, kbase
              add       ip, #2
              rdword    x, w
              jmp       *x
'= 2+          ( n -- n+2 )  Add 2.
              add       tos, #2
              next
'= 2*          ( n -- n*2 )  Shift left by one bit.
              shl       tos, #1
              next
'= 2/          ( n -- n/2 )  Arithmetic shift right by one bit.
              sar       tos, #1
              next
'= NEGATE      ( n -- -n )  Negate.
              neg       tos, tos
              next
'= ABS         ( n -- u )  Absolute value; the most negative number stays as it is.
              abs       tos, tos
              next
'= INVERT      ( x -- ~x )  Invert all bits.
              xor       tos, ktrue
              next
'= AND         ( x1 x2 -- x3 )  Bitwise and.
              rdlong    t1, kpsp
              sub       kpsp, #4
              and       tos, t1
              next
'= OR          ( x1 x2 -- x3 )  Bitwise or.
              rdlong    t1, kpsp
              sub       kpsp, #4
              or        tos, t1
              next
'= XOR         ( x1 x2 -- x3 )  Bitwise exclusive or.
              rdlong    t1, kpsp
              sub       kpsp, #4
              xor       tos, t1
              next
'= LSHIFT      ( x u -- x' )  Shift x left by u bits (u from 0 to 31).
              call      #kpop2
              shl       t1, t2
              mov       tos, t1
              next
'= RSHIFT      ( x u -- x' )  Shift x right by u bits, zeros in (u from 0 to 31).
              call      #kpop2
              shr       t1, t2
              mov       tos, t1
              next
'= =           ( x1 x2 -- flag )  True when equal.
              rdlong    t1, kpsp
              sub       kpsp, #4
              cmp       tos, t1 wz
              muxz      tos, ktrue
              next
'= <           ( n1 n2 -- flag )  True when n1 is less than n2, signed.
              rdlong    t1, kpsp
              sub       kpsp, #4
              cmps      t1, tos wc
              subx      tos, tos
              next
'= U<          ( u1 u2 -- flag )  True when u1 is less than u2, unsigned.
              rdlong    t1, kpsp
              sub       kpsp, #4
              cmp       t1, tos wc
              subx      tos, tos
              next
'= 0=          ( x -- flag )  True when x is zero.
              cmp       tos, #1 wc
              subx      tos, tos
              next
'= 0<          ( n -- flag )  True when n is negative.
              sar       tos, #31
              next
'= *           ( n1 n2 -- n3 )  Multiply; the low 32 bits of the product (signed or unsigned).
              call      #kpop2
              max       t2, t1
              min       t1, tos
              mov       tos, #0
kmulbit       shr       t2, #1 wc
        if_c  add       tos, t1
              shl       t1, #1
              tjnz      t2, #kmulbit
              next
'= UM*         ( u1 u2 -- ud )  Multiply unsigned into a 64-bit product (high half on top).
              call      #kpop2
              mov       tos, #0
              mov       t4, #32
              shr       t1, #1 wc
kummbit if_c  add       tos, t2 wc
              rcr       tos, #1 wc
              rcr       t1, #1 wc
              djnz      t4, #kummbit
              push      t1
              next
'= UM/MOD      ( ud u -- ur uq )  Divide a 64-bit number by u, unsigned; ud's high half must be below u.
              mov       t2, tos
              rdlong    t3, kpsp
              sub       kpsp, #4
              rdlong    t1, kpsp
              call      #udiv
              wrlong    t3, kpsp
              mov       tos, t1
              next
'= /MOD        ( n1 n2 -- nr nq )  Divide signed, rounding toward zero. n/0 gives n and -1.
              call      #kpop2
              call      #sdiv
              push      t3
              mov       tos, t1
              next
' sdiv: t1 / t2 signed, rounding toward zero; remainder takes the dividend's sign. t1 = quotient,
' t3 = remainder. A divisor of 0 gives quotient -1 and the dividend as remainder.
sdiv          mov       t5, t1
              xor       t5, t2
              mov       t6, t1
              abs       t1, t1
              abs       t2, t2 wz
              call      #udiv32
        if_z  mov       t3, t6
        if_z  jmp       #sdiv_ret
              shl       t5, #1 wc
        if_c  neg       t1, t1
              shl       t6, #1 wc
        if_c  neg       t3, t3
sdiv_ret      ret
t6            long      0
'= @           ( a -- x )  Fetch a 32-bit cell at an even address (image data is 16-bit aligned).
              test      tos, #2 wz
        if_z  rdlong    tos, tos
        if_z  jmp       #knext
              mov       t1, tos
              call      #kfetch
              next
'= !           ( x a -- )  Store a 32-bit cell at an even address, low half first.
              rdlong    t1, kpsp
              sub       kpsp, #4
              test      tos, #2 wz
        if_z  wrlong    t1, tos
        if_nz wrword    t1, tos
        if_nz shr       t1, #16
        if_nz add       tos, #2
        if_nz wrword    t1, tos
              drop-next
'= H@          ( a -- u )  Fetch a 16-bit half, zero-extended.
              rdword    tos, tos
              next
'= H!          ( x a -- )  Store the low 16 bits of x.
              rdlong    t1, kpsp
              sub       kpsp, #4
              wrword    t1, tos
              drop-next
'= C@          ( a -- c )  Fetch a byte.
              rdbyte    tos, tos
              next
'= C!          ( c a -- )  Store the low 8 bits of c.
              rdlong    t1, kpsp
              sub       kpsp, #4
              wrbyte    t1, tos
              drop-next
'= REL>ABS     ( rel -- a )  Turn an image-relative address (a word code) into a hub address.
              add       tos, kbase
              next
'= EXECUTE     ( xt -- )  Run the word whose word code is xt.
              mov       w, tos
              rdlong    tos, kpsp
              sub       kpsp, #4
              jmp       #kvector
'= COG@        ( a -- x )  Fetch cog register a (0 to 511).
              movs      kcogrd, tos
              nop
kcogrd        mov       tos, 0-0
              next
'= COG!        ( x a -- )  Store x into cog register a.
              movd      kcogwr, tos
              pop       tos
kcogwr        mov       0-0, tos
              drop-next
'= CNT         ( -- u )  The system counter.
              push      tos
              mov       tos, cnt
              next
'= WAITCNT     ( u -- )  Wait until the system counter equals u.
              waitcnt   tos, #0
              drop-next
'= (HUBOP)     ( d op -- d' flag )  Hub operation op (0 to 7) on d with WR; flag is its C result.
              movs      khubop, tos
              rdlong    tos, kpsp
              sub       kpsp, #4
khubop        hubop     tos, #0 wr wc
              push      tos
              muxc      tos, ktrue
              next
'= WAITPEQ     ( x mask -- )  Wait until the inputs selected by mask equal x.
              call      #kpop2
              waitpeq   t1, t2
              drop-next
'= WAITPNE     ( x mask -- )  Wait until the inputs selected by mask differ from x.
              call      #kpop2
              waitpne   t1, t2
              drop-next
'= EMIT        ( c -- )  Send c to the terminal through PutC, or run the word in emit_vec.
              mov       t1, vars
              add       t1, #18
              rdword    w, t1 wz
        if_nz jmp       #kvector
              sub       t1, #6
              rdword    t1, t1
kemitw        rdword    t2, t1 wz
        if_nz jmp       #kemitw
              and       tos, #255
              or        tos, #256
              wrword    tos, t1
              drop-next
'= KEY         ( -- c )  Wait for a character from GetC, or run the word in key_vec.
              mov       t1, vars
              add       t1, #16
              rdword    w, t1 wz
        if_nz jmp       #kvector
              sub       t1, #2
              rdword    t1, t1
kkeyw         rdword    t2, t1 wz
        if_z  jmp       #kkeyw
              wrword    zero, t1
              push      tos
              and       t2, #255
              mov       tos, t2
              next
'= (PASM)      ( -- )  Code field routine of PASM: words: load the overlay after this routine and run it.
              cmp       w, kloaded wz
        if_z  jmp       #kovl
              mov       kloaded, w
              mov       t1, w
              add       t1, #2
              rdword    t2, t1 wz
        if_z  jmp       #knext
              add       t1, #2
              sub       t1, kbase
              test      t1, #2 wz
        if_nz add       t1, #2
              add       t1, kbase
              movd      kovlst, #kovl
kovlld        rdlong    t3, t1
              add       t1, #4
kovlst        mov       0-0, t3
              add       kovlst, kdinc
              djnz      t2, #kovlld
              jmp       #kovl
kovl
