{{ ZenthraTop.spin - the top object of a Zenthra program: it owns the terminal line (pins 31 and
   30 at 115200 baud, as the Prop Plug uses them), starts the serial driver and the Forth object,
   and runs the program's MAIN. "Build", "Load RAM" (F10) and "Load EEPROM" (F11) build it with
   the compiled program in place of the object Forth and load it; by hand, compile a program with
   its output set to Forth.spin in this folder (the demo projects do), then build and load this
   file with a Spin tool. }}

CON
  _clkmode = xtal1 + pll16x     ' 80 MHz from a 5 MHz crystal
  _xinfreq = 5_000_000

  RX_PIN = 31
  TX_PIN = 30
  BAUD = 115_200

VAR
  word EmitBox                  ' the kernel's EMIT mailbox: char + $100, 0 when empty
  word KeyBox                   ' the kernel's KEY mailbox: byte + $100, 0 when empty

OBJ
  serial : "ZenthraSerial"
  forth  : "Forth"

PUB Main
  serial.Start(RX_PIN, TX_PIN, BAUD, @EmitBox, @KeyBox)
  forth.Start(@EmitBox, @KeyBox)
  forth.MAIN                    ' the word the program exported with 0 0 SPIN
  forth.WaitForIdle
  repeat                        ' the cogs of the program go on running
