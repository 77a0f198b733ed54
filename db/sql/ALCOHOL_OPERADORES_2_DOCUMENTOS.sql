UPDATE ALCOHOL_OPERADORES SET FICH_AYUDA_ALOP = 'ayuda\Manual_Cubalia_Exportacion_Ficheros.pdf', FICH_CONCES_ALOP = 'ayuda\Manual_Alcohol_Heineken.pdf' WHERE IDALCOHOL_OPERADORES = 2
