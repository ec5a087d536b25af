// A note as a bee sees it: the picture (unit 0) broken into a speckle of blue
// noise (unit 1), one noise texel per virtual pixel: variables 2 and 3 turn
// window pixels into virtual pixels. Variable 1 is the opacity.
VARYING vec2 texCoord;
uniform sampler2D textureSampler;
uniform sampler2D textureSampler2;

void main() {
    vec2 virtualPixel = floor(gl_FragCoord.xy * vec2(shaderVariable2, shaderVariable3));
    float noise = TEXTURE(textureSampler2, (virtualPixel + 0.5) / 64.0).r;
    vec4 picture = TEXTURE(textureSampler, SPRITE(texCoord));
    float kept = step(0.3, noise);
    fragColor = vec4(picture.rgb * (0.8 + 0.4 * noise), picture.a * kept * shaderVariable1);
}
