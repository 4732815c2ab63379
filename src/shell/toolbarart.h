#pragma once
// The pictures of the shell's tool bar, drawn by the program: the eight-picture mode strip and
// the stock button pictures the tool bar names by number.

#include <QIcon>
#include <QImage>

namespace shell {

// The mode strip: eight 16 x 16 pictures side by side (128 x 16, 8 bits per pixel), numbered from
// 1: a black F, a red book, a blue T, a blue pointer arrow, a magnifying glass, a blue V, the blue
// letters TL and the blue letters Bg.
QImage CPBITMAP();
// Picture `n` (1 to 8) of the strip; a null image for any other number.
QImage stripPicture(int n);
// Picture `n` of the strip as a button picture: the strip's grey ground shows the button through.
QIcon stripIcon(int n);

// Stock button pictures: 4 save, 5 print, 8 bold, 9 italic, 10 underline, 21 align left,
// 22 centre, 23 align right, 24 justify, 85 text colour. A null icon for any other number.
QIcon stockPicture(int number);

}  // namespace shell
