/* Stock that delivery notes held back on each lot goes back into the lot's
   stock, now that the load lines allocate the lots themselves. Rows with
   nothing held back are left alone, so a lot whose held-back quantity is
   empty keeps its stock. */
UPDATE LOTESALMACEN
SET CANTIDADSTOCK1 = COALESCE(CANTIDADSTOCK1, 0) + CANTIDADALBARANADASTOCK1
WHERE CANTIDADALBARANADASTOCK1 IS NOT NULL AND CANTIDADALBARANADASTOCK1 <> 0
