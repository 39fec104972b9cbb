// KATECH TM128 on Bessel, seven-parameter shift.
csList.TM128_katech_7param = "+title=TM128 KATECH 7 parameters +proj=tmerc +lat_0=38 +lon_0=128 +k=1.0 +x_0=400000.0 +y_0=600000.0 +a=6377397.155 +b=6356078.9633422494 +towgs84=-145.90,505.03,685.75,-1.162,2.347,1.592,6.342";
