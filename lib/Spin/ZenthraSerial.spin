{{ ZenthraSerial.spin - the Zenthra terminal line: a full-duplex serial driver (8 data bits, no
   parity, 1 stop bit received, 2 sent) in one cog that carries bytes between the line and the
   Forth kernel's two mailboxes.
   EMIT mailbox: the kernel writes char + $100; the driver sends the char and writes 0.
   KEY mailbox: when it is 0 and a byte has arrived, the driver writes byte + $100; the kernel
   takes it and writes 0. One received byte can wait in the driver besides the mailbox; a byte
   arriving while both are full replaces the waiting one. A frame whose stop bit is low is
   dropped, and a line held low gives no further frames until it has been high. }}

VAR
  long Cog
  long Params[5]        ' rx pin mask, tx pin mask, clocks per quarter bit, emit box, key box

PUB Start(rxPin, txPin, baud, emitMailbox, keyMailbox) : okay
  '' Start the driver cog on the pins at the baud rate (up to 115200 at 80 MHz), serving the
  '' mailbox words at emitMailbox and keyMailbox; true when a cog was free.
  Stop
  Params[0] := |< rxPin
  Params[1] := |< txPin
  Params[2] := clkfreq / (baud * 4)
  Params[3] := emitMailbox
  Params[4] := keyMailbox
  okay := Cog := cognew(@entry, @Params) + 1

PUB Stop
  '' Stop the driver cog, if it runs.
  if Cog
    cogstop(Cog~ - 1)

DAT
' The driver runs a loop of ticks four times per bit: each tick samples the receive pin, moves
' the transmit pin on at bit boundaries and serves one of the two mailboxes.
              org       0
entry         mov       t, par
              rdlong    rxmask, t
              add       t, #4
              rdlong    txmask, t
              add       t, #4
              rdlong    tick, t
              add       t, #4
              rdlong    emitbox, t
              add       t, #4
              rdlong    keybox, t
              or        outa, txmask            ' the line idles high
              or        dira, txmask
              mov       time, cnt
              add       time, tick

loop          waitcnt   time, tick
' Receive: idle until the start bit pulls the pin low, then sample the middle of each bit.
' A start bit is a falling edge: after a frame the line must be seen high first.
              tjnz      rxbits, #rx_bit
              test      rxmask, ina wz
        if_nz mov       rxarmed, #1
        if_nz jmp       #transmit
              tjz       rxarmed, #transmit      ' still low since the last frame
              mov       rxarmed, #0
              mov       rxcount, #5             ' about 1.5 bits after the falling edge
              mov       rxbits, #9              ' 8 data bits and the stop bit
              jmp       #transmit
rx_bit        djnz      rxcount, #transmit
              test      rxmask, ina wc
              rcr       rxdata, #1
              mov       rxcount, #4
              djnz      rxbits, #transmit
              shr       rxdata, #23             ' data bits 0-7, the stop bit in bit 8
              test      rxdata, #$100 wz
        if_nz mov       rxheld, rxdata          ' byte + $100; a frame with a low stop bit is lost
' Transmit: shift the frame out, one bit every four ticks.
transmit      tjz       txbits, #service
              djnz      txcount, #service
              shr       txdata, #1 wc
              muxc      outa, txmask
              mov       txcount, #4
              sub       txbits, #1
' Serve the mailboxes, one per tick.
service       xor       phase, #1 wz
        if_z  jmp       #deliver
              tjnz      txbits, #loop           ' still sending
              rdword    t, emitbox wz
        if_z  jmp       #loop
              wrword    zero, emitbox
              and       t, #$FF
              or        t, stopbits
              shl       t, #1                   ' the start bit
              mov       txdata, t
              mov       txbits, #11
              mov       txcount, #1
              jmp       #loop
deliver       tjz       rxheld, #loop
              rdword    t, keybox wz
        if_nz jmp       #loop
              wrword    rxheld, keybox
              mov       rxheld, #0
              jmp       #loop

zero          long      0
stopbits      long      $300                    ' two stop bits after the 8 data bits
t             long      0
rxmask        long      0
txmask        long      0
tick          long      0
emitbox       long      0
keybox        long      0
time          long      0
phase         long      0
rxbits        long      0
rxcount       long      0
rxdata        long      0
rxheld        long      0
rxarmed       long      0
txdata        long      0
txbits        long      0
txcount       long      0
